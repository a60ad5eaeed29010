// The book as readers other than the eye take it: text extraction (pdftotext's reading order,
// the order a screen reader or a search index takes), links, and what the PDF says of itself.
#include <gtest/gtest.h>

#include <QRectF>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/block_symbol_view.h"
#include "drawing/text_measure.h"
#include "model/formats/structure_rows.h"
#include "model/symbols/symbol_description.h"
#include "model/symbols/units.h"
#include "pdf_reader.h"
#include "poppler_tools.h"
#include "publish/book/book_paper.h"
#include "publish/book/chapter_layout.h"
#include "publish/book/library_book.h"
#include "publish/publish_source.h"
#include "support/demo_library.h"
#include "support/model_file_builder.h"
#include "support/temp_folder.h"
#include "version/version.h"

namespace kalvaro {
namespace {

using testing::PageWord;
using testing::TempFolder;

constexpr double kPoint = 72.0 / kBookDpi;

const std::map<std::string, std::string>& DemoGroups() {
  static const std::map<std::string, std::string> groups = {
      {"Top", "Top"},        {"Counter4", "Counters"},          {"FullAdder", "Arithmetic"},
      {"DFF", "Flip-flops"}, {"Mux2", "Gates / Combinational"}, {"PulseGen", "Gates / Timing"}};
  return groups;
}

// Every name a block symbol writes at its pins: its pin labels and the names its pins show.
std::vector<std::string> PinNames(const std::string& model) {
  const BlockSymbolChoice choice =
      ChooseBlockSymbol(testing::DemoModel(model), testing::DemoSettings().Method,
                        BlockSymbolLabelWidth(MakeTextMeasure(kBookDpi)));
  SymbolDescription symbol;
  symbol.FillRecordList(choice.Text);
  symbol.ParseDescription(kZoomBase);
  std::vector<std::string> names;
  for (const SymbolElement& element : symbol.Elements) {
    if (element.Kind == ElementKind::PinLabel && !PinLabelView(element).Text().empty())
      names.push_back(PinLabelView(element).Text());
    if (element.Kind == ElementKind::Pin && PinView(element).ShowsName() &&
        !PinView(element).Name().empty())
      names.push_back(PinView(element).Name());
  }
  return names;
}

std::vector<std::string> Pieces(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> pieces;
  for (std::string piece; in >> piece;)
    pieces.push_back(piece);
  return pieces;
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces)
    text += (text.empty() ? "" : " ") + piece;
  return text;
}

std::vector<std::string> WordsInside(const std::vector<PageWord>& words, const QRectF& box) {
  std::vector<std::string> inside;
  for (const PageWord& word : words)
    if (box.contains(QPointF((word.Left + word.Right) / 2, (word.Top + word.Bottom) / 2)))
      inside.push_back(word.Text);
  return inside;
}

BookOptions Options() {
  return {BookPaper::A4, BookOrientation::Auto, "2026-12-15"};
}

class ReadableBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder;
    SilentProgress progress;
    WriteLibraryBook(ReadPublishSource(KALVARO_DEMO_LIBRARY), path().string(), Options(), progress);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static std::filesystem::path path() { return *folder / "demo.pdf"; }

  // The page (from 1) each model's chapter starts on, as the outline opens it.
  static std::map<std::string, int> ChapterPages() {
    std::map<std::string, int> pages;
    for (const testing::Bookmark& bookmark : testing::ReadPdfOutline(path().string()))
      if (DemoGroups().count(bookmark.Title) != 0) pages[bookmark.Title] = bookmark.Page;
    return pages;
  }

  // The model whose chapter a page (from 1) belongs to.
  static std::string ChapterOf(int page) {
    std::string model;
    int start = 0;
    for (const auto& [name, first] : ChapterPages())
      if (first <= page && first > start) {
        model = name;
        start = first;
      }
    return model;
  }

  // The words in the block symbol's box of a chapter: below its caption, as large as the box.
  static std::vector<std::string> SymbolWords(int firstPage) {
    for (int page = firstPage; page < firstPage + 2; ++page) {
      const std::vector<PageWord> words = testing::PageWords(path(), page, *folder);
      for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].Text == "Block" && words[i + 1].Text == "symbol")
          return WordsInside(
              words, QRectF(QPointF(words[i].Left, words[i + 1].Bottom), SymbolBoxSize() * kPoint));
    }
    return {};
  }

  static TempFolder* folder;
};
TempFolder* ReadableBook::folder = nullptr;

// A symbol painted as a picture has no text: its pin names are found in its box only when it
// is painted as shapes and texts.
TEST_F(ReadableBook, EveryPinNameOfEveryBlockSymbolIsText) {
  REQUIRE_POPPLER();
  const std::map<std::string, int> chapters = ChapterPages();
  for (const std::string& model : testing::DemoModelNames()) {
    const std::vector<std::string> names = PinNames(model);
    ASSERT_FALSE(names.empty()) << model;
    const std::vector<std::string> words = SymbolWords(chapters.at(model));
    for (const std::string& name : names)
      for (const std::string& piece : Pieces(name))
        EXPECT_NE(std::find(words.begin(), words.end(), piece), words.end())
            << model << "'s symbol does not show " << name << " as text: " << Joined(words);
  }
}

// Each model's line of the contents is a link over its title and page number that opens the
// first page of its chapter; a group's line is none.
TEST_F(ReadableBook, ContentsEntriesLinkToTheirChapters) {
  REQUIRE_POPPLER();
  const std::map<std::string, int> chapters = ChapterPages();
  const std::vector<PageWord> words = testing::PageWords(path(), 2, *folder);
  std::vector<std::string> linked;
  for (const testing::PageLink& link : testing::ReadPdfLinks(path().string())) {
    EXPECT_EQ(link.Page, 2);
    const std::vector<std::string> inside =
        WordsInside(words, QRectF(QPointF(link.Left, link.Top), QPointF(link.Right, link.Bottom)));
    ASSERT_EQ(inside.size(), 2U) << Joined(inside);
    linked.push_back(inside[0]);
    EXPECT_EQ(inside[1], std::to_string(link.Target)) << inside[0];
    EXPECT_EQ(chapters.count(inside[0]) ? chapters.at(inside[0]) : -1, link.Target) << inside[0];
  }
  EXPECT_EQ(linked, testing::DemoModelNames());
}

// Read in order, every page but the title page gives its header (group, library), its
// heading, its body and last its page number.
TEST_F(ReadableBook, PagesReadHeaderAndHeadingFirstAndThePageNumberLast) {
  REQUIRE_POPPLER();
  const int pages = testing::PageCount(path(), *folder);
  ASSERT_GT(pages, 2);
  for (int page = 2; page <= pages; ++page) {
    const std::vector<std::string> lines = testing::ReadingLines(path(), page, *folder);
    const std::string model = page == 2 ? "Contents" : ChapterOf(page);
    const std::string group = page == 2 ? "Contents" : DemoGroups().at(model);
    ASSERT_GE(lines.size(), 4U) << "page " << page;
    EXPECT_EQ(lines[0], group) << "page " << page;
    EXPECT_EQ(lines[1], "demo") << "page " << page;
    EXPECT_TRUE(lines[2] == model || lines[2] == model + " (continued)")
        << "page " << page << " reads " << lines[2] << " after its header";
    EXPECT_EQ(lines.back(), "Page " + std::to_string(page) + " of " + std::to_string(pages))
        << "page " << page;
  }
}

// The structure of Top, read in order: its column titles, then each row's cells in turn,
// nothing between them.
TEST_F(ReadableBook, ATableReadsRowByRow) {
  REQUIRE_POPPLER();
  std::string table = "Part Type Part Pins";
  for (const StructureRow& row : StructureByGates(testing::DemoModel("Top").Parts))
    table += " " + row.Label + " " + row.KindName + " " + row.Pins;
  table = Joined(Pieces(table));
  const int first = ChapterPages().at("Top");
  std::string read;
  for (int page = first; page < first + 2 && read.find(table) == std::string::npos; ++page)
    read = Joined(Pieces(testing::PageText(path(), page, *folder, testing::TextOrder::Reading)));
  EXPECT_NE(read.find(table), std::string::npos) << table << "\nis not in\n" << read;
}

// The value pdfinfo gives for a field of the document's information.
std::string InfoField(const std::string& info, const std::string& field) {
  std::smatch match;
  return std::regex_search(info, match, std::regex("(^|\n)" + field + ": +([^\n]*)"))
             ? match[2].str()
             : "";
}

TEST_F(ReadableBook, NamesItsLibraryItsMakerAndItsLanguage) {
  REQUIRE_POPPLER();
  const std::string info = testing::Run("pdfinfo '" + path().string() + "'", *folder);
  EXPECT_EQ(InfoField(info, "Title"), "demo");
  EXPECT_EQ(InfoField(info, "Creator"), "Kalvaro " + std::string(kVersion));
  EXPECT_EQ(testing::ReadPdfLanguage(path().string()), "en");
}

struct SymbolRow {
  const char* name;
  std::string symbol;  // the saved symbol; none when empty
  std::string says;    // on the model's page
  bool fault;
};

class BookSymbol : public ::testing::TestWithParam<SymbolRow> {};

// A symbol extras record asks for the saved symbol: one that does not parse is told on the
// page and as a fault, and the page goes on; a missing one shows the Data symbol, saying so.
TEST_P(BookSymbol, TellsWhatStandsInItsPlace) {
  REQUIRE_POPPLER();
  TempFolder folder;
  testing::ModelFileBuilder model;
  model.Port("A", 11).Port("Y", 10).BlockText("ODD").Schematic("5,-1,-1");
  model.ExtraRecord().SymbolExtrasText(0, 0, 0, "");
  if (!GetParam().symbol.empty()) model.SavedSymbol(GetParam().symbol);
  const std::string library = (folder / "one.mtr").string();
  std::ofstream(library, std::ios::binary)
      << WriteLibraryBytes(testing::DemoLibrary().SettingsLines, {{"Odd.mod", model.Bytes()}});
  const std::filesystem::path pdf = folder / "book.pdf";
  SilentProgress progress;
  const ExportResult result =
      WriteLibraryBook(ReadPublishSource(library), pdf.string(), Options(), progress);
  ASSERT_FALSE(result.Written.empty());
  ASSERT_EQ(result.Faults.size(), GetParam().fault ? 1U : 0U) << Joined(result.Faults);
  for (const std::string& fault : result.Faults)
    EXPECT_NE(fault.find("Odd.mod: block symbol"), std::string::npos) << fault;
  const std::string page =
      Joined(Pieces(testing::PageText(pdf, 3, folder, testing::TextOrder::Reading)));
  EXPECT_NE(page.find(GetParam().says), std::string::npos) << page;
  EXPECT_NE(page.find("Port Kind Name 0 input (left) A 1 output (right) Y"), std::string::npos)
      << page;
}

INSTANTIATE_TEST_SUITE_P(Cases, BookSymbol,
                         ::testing::Values(SymbolRow{"Broken", "BOX,1,x,10",
                                                     "The block symbol cannot be drawn", true},
                                           SymbolRow{"Missing", "", kNoSavedSymbolNote, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
