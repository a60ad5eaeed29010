/*
 * Checks which block symbol model symbol prints for each --method, and how it refuses a bad method
 * or a damaged file. One parameterised test writes the row's model, appends the row's options and
 * compares the result. Successful rows must match the whole output, while failing rows need only a
 * part of the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFile;
using testing::CliResult;
using testing::RunWithInput;

// Named SAVED where the block text is BLK, so the output shows at once whether the stored symbol
// or a generated one was chosen.
constexpr const char* kSaved = "SAVED,0,40,30;;";
// The data method joins A0 and A1 into the single pin A=[0..1]. The count of 4 is two shapes and
// two pins, and one row of pins gives a height of 25.
constexpr const char* kDataSymbol =
    "BLK,4,50,25,15,20,45,5,115,200,0,0,0;601,1,1,BLK,1,0;-5,0,0,0;"
    "1,16775679,0,0,0,0;10,0,40,20,0;1,16371652,1792,0,0,0;12,2,38,18,0;"
    "7,A=[0..1],0,4,1,0,0,1,0,0,0,1,0;10,10,12,10,0;7,Y,1,01,1,0,0,1,0,0,0;40,10,38,10,0;\n";
// The sample method keeps one pin per port, numbered 1 to 3. That makes 5 elements, and the second
// input row raises the height from 25 to 30.
constexpr const char* kSampleSymbol =
    "BLK,5,50,30,15,20,45,5,115,200,0,0,0;601,1,1,BLK,1,0;-5,0,0,0;"
    "1,16775679,0,0,0,0;10,0,40,25,0;1,16371652,1792,0,0,0;12,2,38,23,0;"
    "7,A0,1,0,1,0,0,1,0,0,0;10,10,12,10,0;7,A1,2,0,1,0,0,1,0,0,0;10,15,12,15,0;"
    "7,Y,3,01,1,0,0,1,0,0,0;40,10,38,10,0;\n";

// Two inputs joined into one range and one output; at 2 points every label is narrow.
ModelFileBuilder Block() {
  return ModelFileBuilder()
      .Port("A0", 11)
      .Port("A1", 11)
      .Port("Y", 10)
      .BlockText("BLK")
      .SymbolExtrasText(0, 0, 0, "")
      .SavedSymbol(kSaved);
}

// Goes in front of the text lines when a row replaces section 3, so that the damage lies in the
// text alone.
const std::string kNoRecords("\xFF\xFF\xFF\xFF", 4);

struct Row {
  const char* name;
  ModelFileBuilder model;
  std::vector<std::string> options;
  int code;
  std::string out;  // the whole output when code is 0
  std::string err;  // a part of the message otherwise
};

class ModelSymbol : public ::testing::TestWithParam<Row> {};

TEST_P(ModelSymbol, ChoosesTheSymbolLikeThePanel) {
  const Row& row = GetParam();
  TempFile file = row.model.WriteTemp();
  std::vector<std::string> arguments = {"model", "symbol", file.Name()};
  arguments.insert(arguments.end(), row.options.begin(), row.options.end());
  CliResult result = RunWithInput(arguments, "");
  ASSERT_EQ(result.Code, row.code) << result.Err;
  // Printed symbols end in a newline, which the expected strings therefore include.
  if (row.code == 0) {
    EXPECT_EQ(result.Out, row.out);
  } else {
    EXPECT_NE(result.Err.find(row.err), std::string::npos) << result.Err;
    // Exit code 1 means the file is at fault, so the message must name it; code 2 concerns the
    // options.
    if (row.code == 1) {
      EXPECT_NE(result.Err.find(file.Name()), std::string::npos) << result.Err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ModelSymbol,
    ::testing::Values(
        Row{"data", Block(), {"--method", "data"}, 0, kDataSymbol, ""},
        Row{"sample", Block(), {"--method=sample"}, 0, kSampleSymbol, ""},
        Row{"save", Block(), {"--method", "save"}, 0, std::string(kSaved) + "\n", ""},
        Row{"extras_records_take_the_saved_one",
            Block().ExtraRecord("x"),
            {"--method", "data"},
            0,
            std::string(kSaved) + "\n",
            ""},
        Row{"windows_bytes_printed_as_utf8",
            ModelFileBuilder().BlockText("BL\xC4").SymbolExtrasText(0, 0, 0, ""),
            {"--method", "sample"},
            0,
            "BL\xC3\x84,2,50,20,15,20,45,5,115,200,0,0,0;601,1,1,BL\xC3\x84,1,0;-5,0,0,0;"
            "1,16775679,0,0,0,0;10,0,40,15,0;1,16371652,1792,0,0,0;12,2,38,13,0;\n",
            ""},
        Row{"no_saved_symbol",
            ModelFileBuilder().BlockText("BLK").SymbolExtrasText(0, 0, 0, ""),
            {"--method", "save"},
            1,
            "",
            "section 6"},
        Row{"short_extras",
            Block().RawSection(3, kNoRecords + "0\r\n0\r\n"),
            {"--method", "data"},
            1,
            "",
            "section 3"},
        Row{"extras_not_a_number",
            Block().RawSection(3, kNoRecords + "0\r\nwide\r\n0\r\n\r\n"),
            {"--method", "sample"},
            1,
            "",
            "line 1"},
        Row{"method_missing", Block(), {}, 2, "", "--method"},
        Row{"method_unknown", Block(), {"--method", "best"}, 2, "", "best"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
