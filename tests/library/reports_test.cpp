/*
 * Checks the rows and pictures that library reports are made of: used models, structure rows, part
 * and port uses, and the zoom and painting of a part picture. Model rows come from bytes put
 * together by ModelFileBuilder and read back through ReadModelRecord, while page rows come from
 * text lines that Page() sends through ParsePage. Because the input passes the real readers, a
 * change of either file format shows up here as well. Tests of bad symbol data fill PageData by
 * hand or pass a symbol line directly, and expect a FormatError.
 */
#include "library/reports.h"
#include "model/formats/model_record.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>
#include <tuple>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "model/text/errors.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;

// Joins a header of name, 1, width and height with one fixed drawing whose last two numbers repeat
// the size. Symbol("AND", 20, 10) gives "AND,1,20,10;601,1;0,0;1,0,0,0,0;0,0,20,10;".
std::string Symbol(const std::string& name, int width, int height) {
  return name + ",1," + std::to_string(width) + "," + std::to_string(height) +
         ";601,1;0,0;1,0,0,0,0;0,0," + std::to_string(width) + "," + std::to_string(height) + ";";
}

const std::string kAnd = Symbol("AND", 20, 10);
const std::string kNot = Symbol("NOT", 10, 10);
// Named like kAnd but drawn wider: another symbol, however alike the names.
const std::string kWideAnd = Symbol("AND", 30, 10);
const std::string kInPort = Symbol("IN", 10, 4);
const std::string kOutPort = Symbol("OUT", 10, 4);

struct PlacedSpec {
  // Position in the symbol lines passed beside the components, counted from 0.
  int SymbolIndex;
  int KindCode;
  std::string FirstText;
};

// A page of the given components and symbol lines, read as the viewer reads a model's page.
PageData Page(const std::vector<PlacedSpec>& components, const std::vector<std::string>& symbols) {
  // The second number of the page header is the index of the last component, not their count:
  // seven components give "5,6,-1", and none would give "5,-1,-1".
  std::vector<std::string> lines{"5," + std::to_string(static_cast<int>(components.size()) - 1) +
                                 ",-1"};
  int x = 0;
  for (const PlacedSpec& c : components) {
    lines.push_back(std::to_string(c.SymbolIndex) + ";" + std::to_string(c.KindCode) + ";" +
                    std::to_string(x) + ",0,0,0;0,0,0;2,1," + c.FirstText + ",0,0,1,V,0,5;");
    // Each component lies 40 to the right of the one before, so no two share a position.
    x += 40;
  }
  // The symbol lines must follow all component lines, in the order that SymbolIndex counts them.
  lines.insert(lines.end(), symbols.begin(), symbols.end());
  return ParsePage(lines, "test page", 5, MakeTextMeasure(96)).Data;
}

TEST(ModelUsesRows, NumbersTheUsedModelsAndGivesOneEmptyRowWhenThereAreNone) {
  struct Case {
    std::string name;
    std::vector<std::string> used;
    std::vector<ReportRow> rows;
  };
  const std::vector<Case> cases = {
      {"none", {}, {{"", ""}}},
      {"three",
       {"counter", "adder", "Z\xE4hler"},
       {{"1", "counter"}, {"2", "adder"}, {"3", "Z\xC3\xA4hler"}}},  // decoded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A builder gathers what it is given, so each case needs a new one.
    ModelFileBuilder builder;
    for (const std::string& name : c.used)
      builder.UsedModel(name);
    EXPECT_EQ(ModelUsesRows(ReadModelRecord(builder.Bytes(), "m.mod")), c.rows);
  }
}

TEST(ModelStructureRows, LabelsTwelvePartsWithTwoBlanksFromTheTenth) {
  ModelFileBuilder builder;
  for (int i = 0; i < 12; ++i)
    builder.Part("U" + std::to_string(i), 102);
  builder.Part("N", 108, {3, 5, 7});
  const std::vector<StructureRow> rows =
      ModelStructureRows(ReadModelRecord(builder.Bytes(), "m.mod"));
  // Stops the test here on a wrong count, since rows[12] is read below.
  ASSERT_EQ(rows.size(), 13u);
  std::vector<std::string> labels;
  for (const StructureRow& row : rows)
    labels.push_back(row.Label);
  // Numbers below ten are padded with a zero after one blank; from ten on there is no zero but a
  // second blank, as in "Part 09" and "Part  10".
  EXPECT_EQ(labels, (std::vector<std::string>{"Part 01", "Part 02", "Part 03", "Part 04", "Part 05",
                                              "Part 06", "Part 07", "Part 08", "Part 09",
                                              "Part  10", "Part  11", "Part  12", "Part  13"}));
  EXPECT_EQ(rows[0].KindName, "AND ");
  EXPECT_EQ(rows[0].Pins, "Pins=[]");
  EXPECT_EQ(rows[12].KindName, "NOT ");
  // Each pin number brings its own leading blank, so three pins give "[ 3 5 7]" and none gives
  // "[]".
  EXPECT_EQ(rows[12].Pins, "Pins=[ 3 5 7]");
}

TEST(PortKindName, NamesThePortCodesAndKeepsTheTextForOthers) {
  struct Case {
    std::string name;
    int code;
    std::string expected;
  };
  // -15 and -9 lie just outside the port codes -14 to -10, so they pin both ends of the range.
  const std::vector<Case> cases = {{"-14", -14, "Data"}, {"-13", -13, "Data"}, {"-12", -12, "Bed"},
                                   {"-11", -11, "In"},   {"-10", -10, "Out"},  {"-15", -15, "kept"},
                                   {"-9", -9, "kept"},   {"part", 102, "kept"}};
  for (const Case& c : cases)
    EXPECT_EQ(PortKindName(c.code, "kept"), c.expected) << c.name;
}

TEST(PartsUses, ListsEachSymbolLineOnceInTheOrderOfItsFirstPart) {
  // Index 0 belongs to a port and to a component of kind 0, and neither counts as a part. Index 1
  // is used by U1, U2 and U4 but listed once. Index 3 has the name AND too, yet its line differs,
  // so it gets an item of its own.
  const PageData page = Page({{1, 102, "U1"},
                              {0, -11, "A"},
                              {1, 102, "U2"},
                              {2, 108, "U3"},
                              {1, 102, "U4"},
                              {3, 102, "U5"},
                              {0, 0, "wire end"}},
                             {kInPort, kAnd, kNot, kWideAnd});
  EXPECT_EQ(PartsUses(page),
            (std::vector<UseItem>{{"AND", kAnd}, {"NOT", kNot}, {"AND", kWideAnd}}));
}

TEST(PartsUses, NamesASymbolWithoutCommaByItsWholeLineAndFindsNothingOnAnEmptyPage) {
  PageData page;
  EXPECT_TRUE(PartsUses(page).empty());
  page.Components.resize(1);
  page.Components[0].KindCode = 1;
  page.SymbolLines = {"plain;"};
  // SymbolIndex was left at its default, which has to select the first line for this item to
  // appear.
  EXPECT_EQ(PartsUses(page), (std::vector<UseItem>{{"plain;", "plain;"}}));
}

TEST(PartsUses, ASymbolIndexNamingNoLineIsAnError) {
  PageData page;
  page.Components.resize(1);
  page.Components[0].KindCode = 1;
  page.Components[0].SymbolIndex = 3;
  page.SymbolLines = {kAnd};
  EXPECT_THROW(PartsUses(page), FormatError);
  // The same component becomes a port, because PortsUses looks up symbols for ports only.
  page.Components[0].KindCode = -11;
  EXPECT_THROW(PortsUses(page), FormatError);
}

TEST(PortsUses, GivesEveryPortItsOwnItemEvenWhenTheySharedASymbol) {
  // The label takes its word from the kind code and not from the symbol: D is drawn with the OUT
  // symbol but listed as Data.
  const PageData page =
      Page({{0, -11, "A0"}, {2, 102, "U1"}, {0, -11, "A1"}, {1, -10, "Y"}, {1, -14, "D"}},
           {kInPort, kOutPort, kAnd});
  EXPECT_EQ(
      PortsUses(page),
      (std::vector<UseItem>{
          {"In[A0]", kInPort}, {"In[A1]", kInPort}, {"Out[Y]", kOutPort}, {"Data[D]", kOutPort}}));
}

TEST(PartPictureZoom, FitsTheSymbolIntoThePictureLessItsMarginButNeverBelowFive) {
  struct Case {
    std::string name;
    int width;
    int height;
    int zoom;
  };
  // For the huge symbol both quotients round up to 1, and for the width of -40 the first is -21;
  // in both cases the lower limit of 5 takes over.
  const std::vector<Case> cases = {
      {"40 x 30: width decides", 40, 30, 22},   // Min(Ceil(850 / 40), Ceil(770 / 30))
      {"20 x 50: height decides", 20, 50, 16},  // Min(43, Ceil(770 / 50))
      {"huge", 2000, 2000, 5},
      {"negative width", -40, 30, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PartPictureZoom(QSize(185, 169), c.width, c.height), c.zoom) << c.name;
}

TEST(PartPictureZoom, AZeroSizeIsAnErrorNamingIt) {
  for (auto [width, height, what] : {std::tuple{0, 30, "width"}, std::tuple{40, 0, "height"}}) {
    try {
      PartPictureZoom(QSize(185, 169), width, height);
      // Reached only when no error was thrown, so a zoom returned for a zero size fails the test.
      ADD_FAILURE() << what << " 0 gave a zoom";
    } catch (const FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(what), std::string::npos) << error.what();
    }
  }
}

TEST(SymbolLineSize, ReadsFieldsTwoAndThreeOfTheHeader) {
  EXPECT_EQ(SymbolLineSize(kAnd), QSize(20, 10));
  // A width that is no number, a height that is no whole number, and a header that ends too early.
  for (const char* line : {"X,1,wide,10;", "X,1,20,1.5;", "X,1;"}) {
    EXPECT_THROW(SymbolLineSize(line), FormatError) << line;
  }
}

TEST(PaintPartPicture, ASymbolThatCannotBeDrawnLeavesThePictureAsItWas) {
  QImage picture(185, 169, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // QImage shares its pixels until one copy is painted on, so this copy keeps the red picture even
  // if painting changes the other.
  const QImage before = picture;
  // The three lines fail at different depths: a zero width, a height that is no number, and a good
  // header followed by a bad number in the drawing. The last would show a painter that starts
  // before it has read the whole symbol.
  for (const std::string& line : {Symbol("ZERO", 0, 10), std::string("X,1,20,ten;"),
                                  std::string("BAD,1,20,10;601,1;0,0;1,0,0,0,0;0,zero,20,10;")}) {
    try {
      PaintPartPicture(picture, line, {});
      ADD_FAILURE() << line << " was drawn";
    } catch (const FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(line.substr(0, line.find(','))), std::string::npos)
          << "the message names the symbol: " << error.what();
    }
    // One picture serves all three lines, so it is compared after each to tell which line touched
    // it.
    EXPECT_EQ(picture, before) << line;
  }
}

}  // namespace
}  // namespace kalvaro
