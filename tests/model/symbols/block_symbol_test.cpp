/*
 * Builds model files in memory, reads them back and compares the symbol descriptions that
 * BuildDataSymbol and BuildSampleSymbol make from them. A description is one string of records
 * ending in ";", which the tests compare whole or split and pick from by position: header, texts,
 * text positions, two records for each of the two boxes, two for each pin, then the extras. Label
 * widths come from a function passed in, so each test fixes its own sizes. The last suite damages
 * the input and checks where the error points.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/formats/model_record.h"
#include "model/symbols/block_symbol.h"
#include "model/text/errors.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;

constexpr const char* kName = "block.mod";

// The kind decides what becomes of a port: in the rows below 11 gives a pin on the left edge, 10
// on the right, 12 on the bottom, and 13 none.
struct PortSpec {
  std::string Name;
  std::uint8_t Kind;
};

// Four pixels a character: every label of the small examples stays narrower than 36 pixels.
int NarrowWidth(const std::string& label) {
  return 4 * static_cast<int>(label.size());
}

ModelRecord Load(const ModelFileBuilder& builder) {
  return ReadModelRecord(builder.Bytes(), kName);
}

// Writes the block text and the extras text even when the sizes are zero, since a build fails
// without either, as no_block_text and no_extras_text show. With count 0 the other extras have no
// effect.
ModelFileBuilder WithPorts(const std::vector<PortSpec>& ports, std::int32_t count = 0,
                           std::int32_t width = 0, std::int32_t top = 0, std::string extra = "") {
  ModelFileBuilder builder;
  for (const PortSpec& port : ports)
    builder.Port(port.Name, port.Kind);
  return builder.BlockText("BLK").SymbolExtrasText(count, width, top, std::move(extra));
}

// The records of a description, each without its ";"; the text after the last ";" is the
// last entry (empty when the description ends with ";").
std::vector<std::string> Records(const std::string& description) {
  std::vector<std::string> records(1);
  for (char c : description) {
    if (c == ';')
      records.emplace_back();
    else
      records.back() += c;
  }
  return records;
}

ModelFileBuilder AdderPorts() {
  return WithPorts({{"A0", 11}, {"A1", 11}, {"Y", 10}});
}

TEST(BlockSymbol, DataSymbolOfTheTwoInputBlock) {
  ModelRecord model = Load(AdderPorts());
  // The 4 in the header is two boxes plus two pins: A0 and A1 are joined into A=[0..1], and Y
  // follows. Pins are numbered from 0, and one row of them gives a height of 25.
  EXPECT_EQ(BuildDataSymbol(model, NarrowWidth),
            "BLK,4,50,25,15,20,45,5,115,200,0,0,0;601,1,1,BLK,1,0;-5,0,0,0;"
            "1,16775679,0,0,0,0;10,0,40,20,0;1,16371652,1792,0,0,0;12,2,38,18,0;"
            "7,A=[0..1],0,4,1,0,0,1,0,0,0,1,0;10,10,12,10,0;"
            "7,Y,1,01,1,0,0,1,0,0,0;40,10,38,10,0;");
}

TEST(BlockSymbol, SampleSymbolKeepsEveryPortAndNumbersFromOne) {
  ModelRecord model = Load(AdderPorts());
  // Two boxes and three pins make the 5 in the header. The second input takes another row of 5
  // pixels, so the height is 30 instead of 25.
  EXPECT_EQ(BuildSampleSymbol(model, NarrowWidth),
            "BLK,5,50,30,15,20,45,5,115,200,0,0,0;601,1,1,BLK,1,0;-5,0,0,0;"
            "1,16775679,0,0,0,0;10,0,40,25,0;1,16371652,1792,0,0,0;12,2,38,23,0;"
            "7,A0,1,0,1,0,0,1,0,0,0;10,10,12,10,0;"
            "7,A1,2,0,1,0,0,1,0,0,0;10,15,12,15,0;"
            "7,Y,3,01,1,0,0,1,0,0,0;40,10,38,10,0;");
}

TEST(BlockSymbol, EveryBlockTextIsListedWithItsPosition) {
  ModelRecord model = Load(AdderPorts().BlockText("4 bit").BlockText("v2"));
  std::vector<std::string> records = Records(BuildDataSymbol(model, NarrowWidth));
  ASSERT_GE(records.size(), 3u);
  // The count is followed by the three texts and then a 1 for each. Their positions in the next
  // record have second numbers 0, 5 and 10.
  EXPECT_EQ(records[1], "601,1,3,BLK,4 bit,v2,1,1,1,0");
  EXPECT_EQ(records[2], "-5,0,-5,5,-5,10,0,0");
}

// The header, the two boxes and what follows the boxes, for models whose pins do not matter.
struct FrameRow {
  const char* name;
  bool sample;
  std::int32_t count, width, top;
  const char* header;
  const char* outer;
  const char* inner;
  const char* tail;  // the extra elements that end the description
};

class BlockSymbolFrame : public ::testing::TestWithParam<FrameRow> {};

TEST_P(BlockSymbolFrame, SizesComeFromTheExtras) {
  const FrameRow& row = GetParam();
  ModelRecord model = Load(WithPorts({}, row.count, row.width, row.top, "1,0,0,0,0,0;5,5,9,9,0;"));
  std::string description =
      row.sample ? BuildSampleSymbol(model, NarrowWidth) : BuildDataSymbol(model, NarrowWidth);
  std::vector<std::string> records = Records(description);
  ASSERT_GE(records.size(), 7u) << description;
  EXPECT_EQ(records[0], row.header);
  EXPECT_EQ(records[4], row.outer);
  EXPECT_EQ(records[6], row.inner);
  // Where the tail is empty this compares nothing with nothing, and the header's element count
  // tells instead: 2 for the boxes alone, 3 with the extras.
  EXPECT_EQ(description.substr(description.size() - std::string(row.tail).size()), row.tail);
  // The model is not changed by a build: the next one gives the same description.
  EXPECT_EQ(
      row.sample ? BuildSampleSymbol(model, NarrowWidth) : BuildDataSymbol(model, NarrowWidth),
      description);
}

// With width 7 and top 12 announced, the header grows from 50 by 20 to 57 by 32 and the boxes
// shift by 12. The Sample symbol first raises 12 to the next multiple of 5, hence 35 and a box
// starting at 15; a top of 10 stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, BlockSymbolFrame,
    ::testing::Values(
        FrameRow{"no_ports_no_extras", false, 0, 0, 0, "BLK,2,50,20,15,20,45,5,115,200,0,0,0",
                 "10,0,40,15,0", "12,2,38,13,0", ""},
        FrameRow{"unannounced_extras_are_dropped", false, 0, 7, 12,
                 "BLK,2,50,20,15,20,45,5,115,200,0,0,0", "10,0,40,15,0", "12,2,38,13,0", ""},
        FrameRow{"announced_extras_count", false, 1, 7, 12, "BLK,3,57,32,15,20,45,5,115,200,0,0,0",
                 "10,12,40,27,0", "12,14,38,25,0", "1,0,0,0,0,0;5,5,9,9,0;"},
        FrameRow{"sample_puts_the_top_on_the_grid", true, 1, 7, 12,
                 "BLK,3,57,35,15,20,45,5,115,200,0,0,0", "10,15,40,30,0", "12,17,38,28,0",
                 "1,0,0,0,0,0;5,5,9,9,0;"},
        FrameRow{"sample_keeps_a_top_on_the_grid", true, 1, 0, 10,
                 "BLK,3,50,30,15,20,45,5,115,200,0,0,0", "10,10,40,25,0", "12,12,38,23,0",
                 "1,0,0,0,0,0;5,5,9,9,0;"},
        FrameRow{"sample_ignores_unannounced_extras", true, 0, 7, 12,
                 "BLK,2,50,20,15,20,45,5,115,200,0,0,0", "10,0,40,15,0", "12,2,38,13,0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The pin records (attribute and coordinate records after the boxes) of the Data symbol.
struct PinRow {
  const char* name;
  std::vector<PortSpec> ports;
  const char* header;
  std::vector<std::string> pins;
};

// Labels of no width keep the sizes to the pin counts: H = rows + 2, W = 8.
int ZeroWidth(const std::string&) {
  return 0;
}

class DataSymbolPins : public ::testing::TestWithParam<PinRow> {};

TEST_P(DataSymbolPins, GroupsFollowPortOrder) {
  const PinRow& row = GetParam();
  ModelRecord model = Load(WithPorts(row.ports));
  std::vector<std::string> records = Records(BuildDataSymbol(model, ZeroWidth));
  ASSERT_GE(records.size(), 8u);
  // Sizes go into the header as (W + 2) * 5 and (H + 2) * 5. Rows are counted on the fuller of the
  // left and right edges: range_then_gap has two on the left, so H = 4 and the height is 30.
  EXPECT_EQ(records[0], row.header);
  // Seven records come before the pins, and the entry after the last ";" is empty. The check for
  // eight keeps this range valid even without pins.
  std::vector<std::string> pins(records.begin() + 7, records.end() - 1);
  EXPECT_EQ(pins, row.pins);
}

// A port joins the group before it only when stem and kind match and its number is the next one:
// D2 extends D=[0..2], D4 starts a pin of its own, and X2 cannot join X1 because Y stands between
// them. The number after the name counts pins, not ports, so Q is 0 although CLK comes first.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataSymbolPins,
    ::testing::Values(
        PinRow{"range_then_gap",
               {{"D0", 11}, {"D1", 11}, {"D2", 11}, {"D4", 11}},
               "BLK,4,50,30,15,20,45,5,115,200,0,0,0",
               {"7,D=[0..2],0,4,1,0,0,1,0,0,0,2,0", "10,10,12,10,0", "7,D,1,0,1,0,0,1,0,0,0",
                "10,15,12,15,0"}},
        PinRow{
            "same_stem_other_kind",
            {{"A0", 10}, {"A1", 11}},
            "BLK,4,50,25,15,20,45,5,115,200,0,0,0",
            {"7,A,0,01,1,0,0,1,0,0,0", "40,10,38,10,0", "7,A,1,0,1,0,0,1,0,0,0", "10,10,12,10,0"}},
        PinRow{"only_the_last_group_is_compared",
               {{"X1", 11}, {"Y", 11}, {"X2", 11}},
               "BLK,5,50,35,15,20,45,5,115,200,0,0,0",
               {"7,X,0,0,1,0,0,1,0,0,0", "10,10,12,10,0", "7,Y,1,0,1,0,0,1,0,0,0", "10,15,12,15,0",
                "7,X,2,0,1,0,0,1,0,0,0", "10,20,12,20,0"}},
        PinRow{"other_kinds_make_no_pin",
               {{"CLK", 13}, {"Q", 10}},
               "BLK,3,50,25,15,20,45,5,115,200,0,0,0",
               {"7,Q,0,01,1,0,0,1,0,0,0", "40,10,38,10,0"}},
        PinRow{"marks_set_the_bar_and_vanish",
               {{"/RST^", 11}, {"\\OE", 12}},
               "BLK,4,50,25,15,20,45,5,115,200,0,0,0",
               {"7,RST,0,0,1,0,0,1,0,1,0", "10,10,12,10,0", "7,OE,1,02,1,0,0,1,0,1,0",
                "15,20,15,18,0"}},
        PinRow{"ranges_on_every_edge",
               {{"Q3", 10}, {"Q4", 10}, {"S1", 12}, {"S2", 12}, {"/T7", 12}, {"/T8", 12}},
               "BLK,5,50,25,15,20,45,5,115,200,0,0,0",
               {"7,Q=[3..4],0,5,1,0,0,-1,0,0,3,4,0", "40,10,38,10,0",
                "7,S=[1..2],1,6,1,0,0,-1,-1,0,1,2,0", "15,20,15,18,0",
                "7,T=[7..8],2,6,1,0,0,-1,-1,0,7,8,0", "20,20,20,18,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockSymbol, WideLabelsWidenAndDeepenTheBox) {
  // Left and right labels of 57 pixels plus 5 make the box 62 wide (13 steps); a bottom label
  // of 21 pixels adds 5 steps to the height.
  auto width = [](const std::string& label) {
    return label == "LONGNAME" ? 57 : label == "B" ? 21 : 4;
  };
  ModelRecord model = Load(WithPorts({{"LONGNAME", 11}, {"B", 12}}));
  std::vector<std::string> records = Records(BuildDataSymbol(model, width));
  ASSERT_GE(records.size(), 11u);
  // The width is (13 + 2) * 5 = 75. One row on the left and five steps for the bottom label give H
  // = 1 + 2 + 5 = 8, so the height is (8 + 2) * 5 = 50.
  EXPECT_EQ(records[0], "BLK,4,75,50,15,20,45,5,115,200,0,0,0");
  EXPECT_EQ(records[4], "10,0,65,45,0");
  EXPECT_EQ(records[10], "15,45,15,43,0");

  // Sample measures the same labels without the 5 pixels: 57 still takes 12 steps.
  ModelRecord sample = Load(WithPorts({{"LONGNAME", 11}, {"B", 12}}));
  EXPECT_EQ(Records(BuildSampleSymbol(sample, width))[0], "BLK,4,70,50,15,20,45,5,115,200,0,0,0");
}

// The width function notes each label it is given. One call is expected, for the whole range with
// its "/" still on, though the pin record drops that mark. E has kind 13, gets no pin and is not
// measured.
TEST(BlockSymbol, RangeLabelIsMeasuredWithItsMarks) {
  std::vector<std::string> measured;
  auto width = [&](const std::string& label) {
    measured.push_back(label);
    return 4;
  };
  ModelRecord model = Load(WithPorts({{"/D0", 11}, {"/D1", 11}, {"E", 13}}));
  BuildDataSymbol(model, width);
  EXPECT_EQ(measured, std::vector<std::string>{"/D=[0..1]"});
}

// Damaged inputs: each names the model file and the part of it at fault.
struct ErrorRow {
  const char* name;
  ModelFileBuilder builder;
  const char* place;
  bool sampleFails = true;  // Sample reads no port index, so it cannot fail on one
};

class BlockSymbolErrors : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(BlockSymbolErrors, NameTheFileAndTheFault) {
  const ErrorRow& row = GetParam();
  for (bool sample : {false, true}) {
    // Loading stays outside the try block: the damage has to pass the reader and show up in the
    // build, and an error thrown by the reader fails the test.
    ModelRecord model = Load(row.builder);
    try {
      sample ? BuildSampleSymbol(model, NarrowWidth) : BuildDataSymbol(model, NarrowWidth);
      // Reached only when nothing was thrown, which is right just for the Sample symbol of a row
      // with sampleFails false.
      EXPECT_TRUE(sample && !row.sampleFails) << "no error, sample " << sample;
    } catch (const FormatError& error) {
      EXPECT_EQ(error.Source(), kName);
      EXPECT_NE(error.Place().find(row.place), std::string::npos) << error.what();
    }
  }
}

const std::string kNoRecordsHeader("\xFF\xFF\xFF\xFF", 4);

INSTANTIATE_TEST_SUITE_P(
    Rows, BlockSymbolErrors,
    ::testing::Values(
        ErrorRow{
            "three_extras_lines",
            ModelFileBuilder().BlockText("BLK").RawSection(3, kNoRecordsHeader + "1\r\n0\r\n0\r\n"),
            "section 3"},
        ErrorRow{"no_extras_text", ModelFileBuilder().BlockText("BLK"), "section 3"},
        ErrorRow{"no_block_text", ModelFileBuilder().SymbolExtrasText(0, 0, 0, ""), "section 5"},
        ErrorRow{"count_not_an_integer",
                 ModelFileBuilder().BlockText("BLK").RawSection(3, kNoRecordsHeader +
                                                                       "two\r\n0\r\n0\r\n\r\n"),
                 "line 0"},
        ErrorRow{"top_not_an_integer",
                 ModelFileBuilder().BlockText("BLK").RawSection(3, kNoRecordsHeader +
                                                                       "0\r\n0\r\n\r\n\r\n"),
                 "line 2"},
        ErrorRow{"huge_port_index", WithPorts({{"A99999999999", 11}}), "port 0", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
