/*
 * Checks that a single read of a model file's bytes fills the whole record, and that damage
 * surfaces as an error naming its source. Adder() builds a well-formed base file; one test
 * compares its sections value by value, while the fault tests spoil a fresh copy and read that.
 * Faults in bytes go through ReadModelRecord with a made-up name, and faults on disk go through
 * LoadModelRecord with a temporary file.
 */
#include "model/formats/model_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/text/errors.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFile;

// Returned by value, so a caller can chain more damage onto its own copy without touching the
// others. HoldsEverySectionOfTheFile repeats these values literally, so change both together.
ModelFileBuilder Adder() {
  return ModelFileBuilder()
      .Part("U1", 1, {3, 5, -7}, {1.5})
      .Part("U2", 102)
      .PartTableValue(77)
      .Port("A0", 11, -3)
      .Port("S", 10, 42)
      .ExtraRecord("x")
      .SymbolExtrasText(1, 40, 10, "1,2,3;")
      .UsedModel("adder")
      .UsedModel("half_adder")
      .BlockText("ADDER")
      .SavedSymbol("ADDER,1,60,40;1,0,0;0,0,60,40")
      .Schematic("5,0,0")
      .Schematic("0;5;1,2,0,0;0,0,0;0;");
}

// One read gives every section, with no load calls to make in some order first.
TEST(ModelRecord, HoldsEverySectionOfTheFile) {
  const ModelRecord record = ReadModelRecord(Adder().Bytes(), "adder.mod");
  EXPECT_EQ(record.FileName, "adder.mod");
  // ASSERT ends the test here on a wrong count; EXPECT would go on and index past the end of
  // Parts.
  ASSERT_EQ(record.Parts.size(), 2u);
  EXPECT_EQ(record.Parts[0].Name, "U1");
  EXPECT_EQ(record.Parts[0].PinValues, (std::vector<std::int32_t>{3, 5, -7}));
  EXPECT_EQ(record.Parts[1].Kind, 102);
  EXPECT_EQ(record.PartTableValue, 77);
  ASSERT_EQ(record.Ports.size(), 2u);
  EXPECT_EQ(record.Ports[1].Name, "S");
  EXPECT_EQ(record.Ports[1].Value, 42);
  // This is a last index and not a count: the single extra record gives 0.
  EXPECT_EQ(record.LastExtra, 0);
  // The three numbers come back as strings, in the order given to the builder, followed by the
  // text.
  EXPECT_EQ(record.SymbolExtras, (std::vector<std::string>{"1", "40", "10", "1,2,3;"}));
  EXPECT_EQ(record.UsedModels, (std::vector<std::string>{"adder", "half_adder"}));
  EXPECT_EQ(record.BlockTexts, (std::vector<std::string>{"ADDER"}));
  EXPECT_EQ(record.RequireSavedSymbol(), "ADDER,1,60,40;1,0,0;0,0,60,40");
  EXPECT_EQ(record.SchematicLines, (std::vector<std::string>{"5,0,0", "0;5;1,2,0,0;0,0,0;0;"}));
}

TEST(ModelRecord, AModelWithoutASavedSymbolIsCompleteAndSaysSoWhenAskedForIt) {
  const ModelRecord record = ReadModelRecord(ModelFileBuilder().BlockText("M").Bytes(), "m.mod");
  EXPECT_FALSE(record.SavedSymbol.has_value());
  try {
    record.RequireSavedSymbol();
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), "m.mod");
    EXPECT_EQ(error.Place(), "section 6 (saved symbol)");
  }
}

// A fault in any section fails the whole record, naming the file and the section.
struct DamageRow {
  // Becomes the test's name suffix, so it must be unique within the suite and hold just letters,
  // digits and underscores.
  const char* name;
  ModelFileBuilder builder;
  // Matched as a substring of the error's place, so a row may give just the section.
  const char* place;
};

class ModelRecordDamage : public ::testing::TestWithParam<DamageRow> {};

TEST_P(ModelRecordDamage, FailsTheRecordNamingFileAndSection) {
  const DamageRow& row = GetParam();
  try {
    ReadModelRecord(row.builder.Bytes(), "bad.mod");
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), "bad.mod");
    EXPECT_NE(error.Place().find(row.place), std::string::npos) << error.what();
  }
}

// Each row spoils one value of a fresh base file. An offset or size of 1 << 20 (1048576) lies far
// beyond so small a file. The last row asks for no section number, so the test leaves open which
// section reports the fault.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModelRecordDamage,
    ::testing::Values(
        DamageRow{"part_values_past_the_table", Adder().PartDataOffset(1, 1 << 20), "section 1"},
        DamageRow{"more_ports_than_bytes", Adder().LastPort(40), "section 2"},
        DamageRow{"more_extras_records_than_bytes", Adder().LastExtra(9), "section 3"},
        DamageRow{"more_block_values_than_bytes", Adder().LastBlockValue(9), "section 5"},
        DamageRow{"section_sizes_past_the_end", Adder().SectionSize(4, 1 << 20), "section"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelRecord, AFileThatCannotBeReadIsAnErrorNamingIt) {
  // The loop covers two failures: a file that exists but is cut short, and a path with no file
  // behind it.
  const TempFile damaged = Adder().Truncate(60).WriteTemp();
  for (const std::string& path : {damaged.Name(), damaged.Name() + ".gone"}) {
    try {
      LoadModelRecord(path);
      // ADD_FAILURE records the failure and lets the loop go on to the second path, where FAIL
      // would leave the test.
      ADD_FAILURE() << path << " was read";
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

// A file of a private folder can be named as the user knows it.
TEST(ModelRecord, MessagesUseTheNameGiven) {
  const TempFile damaged = Adder().Truncate(60).WriteTemp();
  for (const std::string& path : {damaged.Name(), damaged.Name() + ".gone"}) {
    try {
      LoadModelRecord(path, "adder.mod in demo.mtr");
      ADD_FAILURE() << path << " was read";
    } catch (const Error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("adder.mod in demo.mtr"), std::string::npos) << message;
      // The given name must replace the real path, not merely stand beside it.
      EXPECT_EQ(message.find(path), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace kalvaro
