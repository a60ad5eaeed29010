/*
 * Runs the model structure, uses, ports and info commands on small model files built on the spot
 * and checks what they print, then feeds them damaged files and checks how they fail. Each test
 * writes a builder to a temporary file, hands the file to RunOn and compares the exit code with
 * the output or the error text. HalfAdder supplies the content for nearly all of them, so a change
 * to it shifts expected strings in several tests at once.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/model_file_builder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::TempFile;
using testing::CliResult;
using testing::RunWithInput;

// Takes the words by value because it extends them: {"model", "info"} with {"--json"} becomes
// model info FILE --json, run with empty standard input.
CliResult RunOn(std::vector<std::string> words, const TempFile& file,
                std::vector<std::string> options = {}) {
  words.push_back(file.Name());
  words.insert(words.end(), options.begin(), options.end());
  return RunWithInput(words, "");
}

// A half adder as the file stores it: two gates, three ports, itself and one used model.
ModelFileBuilder HalfAdder() {
  // The structure rows show codes 104 and 131 as XOR and AND, while the port kinds 11 and 10 are
  // printed as plain numbers.
  return ModelFileBuilder()
      .Part("X1", 104, {3, 5, 7})
      .Part("A1", 131, {3, 5, 8})
      .Port("A", 11)
      .Port("B", 11)
      .Port("S\xE9", 10)  // a name with a byte above 127: printed as UTF-8
      .UsedModel("halfadd")
      .UsedModel("xor2")
      .BlockText("HALFADD")
      .SymbolExtrasText(0, 0, 0, "")
      .Schematic("5,0,-1,0,1,0,1,1,0,0,0");
}

TEST(ModelStructure, PrintsOneTabSeparatedRowPerPart) {
  TempFile file = HalfAdder().WriteTemp();
  CliResult result = RunOn({"model", "structure"}, file);
  ASSERT_EQ(result.Code, 0) << result.Err;
  // Names are padded to four characters and each pin number brings its own leading blank.
  // Comparing the whole output also rules out a heading or a trailing line.
  EXPECT_EQ(result.Out, "Part 01\tXOR \tPins=[ 3 5 7]\nPart 02\tAND \tPins=[ 3 5 8]\n");
}

TEST(ModelStructure, RowsPastNineTakeTwoBlanks) {
  ModelFileBuilder builder;
  // Rows count from 1, so ten parts are the fewest that reach a number with two digits.
  for (int i = 0; i < 10; ++i)
    builder.Part("G", 108, {});
  TempFile file = builder.UsedModel("ten").WriteTemp();
  CliResult result = RunOn({"model", "structure"}, file);
  ASSERT_EQ(result.Code, 0) << result.Err;
  // A part without pins prints [] with no blank inside.
  EXPECT_NE(result.Out.find("Part 09\tNOT \tPins=[]\nPart  10\tNOT \tPins=[]\n"), std::string::npos)
      << result.Out;
}

TEST(ModelUses, PrintsTheListWithTheModelFirst) {
  TempFile file = HalfAdder().WriteTemp();
  CliResult result = RunOn({"model", "uses"}, file);
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_EQ(result.Out, "halfadd\nxor2\n");
}

TEST(ModelPorts, PrintsKindAndNameInUtf8) {
  TempFile file = HalfAdder().WriteTemp();
  CliResult result = RunOn({"model", "ports"}, file);
  ASSERT_EQ(result.Code, 0) << result.Err;
  // The stored byte E9 must come out as the two bytes C3 A9.
  EXPECT_EQ(result.Out, "11\tA\n11\tB\n10\tS\xC3\xA9\n");
}

TEST(ModelInfo, TextNamesSectionsCountsAndHeader) {
  TempFile file = HalfAdder().WriteTemp();
  CliResult result = RunOn({"model", "info"}, file);
  ASSERT_EQ(result.Code, 0) << result.Err;
  // The Last values are highest indexes, not counts: two parts give 1, three ports give 2 and no
  // extra records give -1. The part table's fragment stops before the size, so the test does not
  // depend on it.
  for (const char* expected :
       {"  1 part table: ", "  6 saved symbol: 0 bytes\n", "LastPart: 1\n", "LastPort: 2\n",
        "LastExtra: -1\n", "Used models:\n  halfadd\n  xor2\n", "Block texts:\n  HALFADD\n",
        "Schematic header: 5,0,-1,0,1,0,1,1,0,0,0\n"})
    EXPECT_NE(result.Out.find(expected), std::string::npos) << expected << "\n" << result.Out;
}

TEST(ModelInfo, JsonUsesTheRecordNames) {
  TempFile file = HalfAdder().WriteTemp();
  CliResult result = RunOn({"model", "info"}, file, {"--json"});
  ASSERT_EQ(result.Code, 0) << result.Err;
  // The three numbers of the symbol extras appear as strings, followed by their text, which is
  // empty here.
  for (const char* expected :
       {"\"LastPart\": 1", "\"LastPort\": 2", "\"LastExtra\": -1",
        "\"UsedModels\": [\"halfadd\", \"xor2\"]", "\"SymbolExtras\": [\"0\", \"0\", \"0\", \"\"]"})
    EXPECT_NE(result.Out.find(expected), std::string::npos) << expected << "\n" << result.Out;
}

// Each row owns a complete builder with its damage already applied, so rows share no state.
struct DamageCase {
  const char* Name;
  std::vector<std::string> Words;
  ModelFileBuilder File;
  const char* Expected;  // part of the message after the file name
};

// Rows print as their names in test listings.
void PrintTo(const DamageCase& row, std::ostream* out) {
  *out << row.Name;
}

class DamagedModel : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedModel, ExitsOneNamingTheFileAndTheFault) {
  const DamageCase& row = GetParam();
  TempFile file = row.File.WriteTemp();
  CliResult result = RunOn(row.Words, file);
  EXPECT_EQ(result.Code, 1) << result.Out;
  // The file name and the fault are looked for separately, which leaves the wording between them
  // free.
  EXPECT_NE(result.Err.find(file.Name()), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find(row.Expected), std::string::npos) << result.Err;
}

// Each row breaks one thing and runs a command that has to read it. LastPort(40) claims 41 ports
// where three are stored, so the ports command must stop at section 2 instead of listing them.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedModel,
    ::testing::Values(
        DamageCase{"truncated", {"model", "uses"}, HalfAdder().Truncate(70), "section"},
        DamageCase{"part_offset_outside",
                   {"model", "structure"},
                   HalfAdder().PartDataOffset(1, 5000),
                   "part 1"},
        DamageCase{
            "port_count_unbacked", {"model", "ports"}, HalfAdder().LastPort(40), "section 2"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalvaro::cli
