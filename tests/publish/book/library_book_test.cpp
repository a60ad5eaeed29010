/*
 * Writes whole PDF books from the demo library and from a damaged one, then reads them back with
 * qpdf for the bookmarks and with poppler's tools for text, page count and page size. The DemoBook
 * tests share one book, written before the first of them runs, while the other tests write their
 * own into a temporary folder. The last tests cancel the writing at chosen steps, or make its file
 * calls fail one after another, and check what is left on disk. Tests that need poppler's tools
 * are skipped where those are not installed.
 */
#include "publish/book/library_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "model/files/file_bytes.h"
#include "model/text/errors.h"
#include "pdf_reader.h"
#include "poppler_tools.h"
#include "publish/publish_source.h"
#include "support/demo_library.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

using testing::Bookmark;
using testing::PageCount;
using testing::PageSize;
using testing::PageText;
using testing::TempFolder;

std::vector<Bookmark> Outline(const std::filesystem::path& path) {
  return testing::ReadPdfOutline(path.string());
}

// The date is fixed, so the title page can be searched for the same text whatever day the test
// runs.
BookOptions Options(BookPaper paper = BookPaper::A4,
                    BookOrientation orientation = BookOrientation::Auto) {
  return {paper, orientation, "2026-12-15"};
}

// The tests only read the shared book, so their order does not matter. The poppler helpers put
// their output file into the same folder, where each run overwrites the last one's.
class DemoBook : public ::testing::Test {
 protected:
  // The folder has to be made first, because path() dereferences it.
  static void SetUpTestSuite() {
    folder = new TempFolder;
    SilentProgress progress;
    result = WriteLibraryBook(ReadPublishSource(KALVARO_DEMO_LIBRARY), path().string(), Options(),
                              progress);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  // Valid only between SetUpTestSuite and TearDownTestSuite; outside them folder is null.
  static std::filesystem::path path() { return *folder / "demo.pdf"; }

  static TempFolder* folder;
  static ExportResult result;
};
TempFolder* DemoBook::folder = nullptr;
ExportResult DemoBook::result;

TEST_F(DemoBook, HasATitleAContentsPageAndAPageOrMoreForEachModel) {
  REQUIRE_POPPLER();
  ASSERT_FALSE(result.Written.empty());
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(result.Faults.empty()) << result.Faults.front();
  EXPECT_EQ(result.Models, testing::DemoModelNames().size());
  EXPECT_EQ(PageCount(path(), *folder), result.Pages);
  // One title page, one contents page and at least one page for each model: at least 8 for six
  // models.
  EXPECT_GE(result.Pages, 2 + static_cast<int>(result.Models));
  const std::string title = PageText(path(), 1, *folder);
  EXPECT_NE(title.find("demo"), std::string::npos) << title;
  EXPECT_NE(title.find("2026-12-15"), std::string::npos) << title;
  EXPECT_NE(title.find("6 models"), std::string::npos) << title;
}

// The bookmarks follow the tree; a group opens the first model filed under it.
TEST_F(DemoBook, OutlineFollowsTheTree) {
  const std::vector<Bookmark> outline = Outline(path());
  // Depth and title in reading order. "Top" comes twice, first as the group and then as the model
  // filed under it.
  const std::vector<std::pair<int, std::string>> tree = {
      {0, "Top"},       {1, "Top"},        {0, "Counters"}, {1, "Counter4"}, {0, "Arithmetic"},
      {1, "FullAdder"}, {0, "Flip-flops"}, {1, "DFF"},      {0, "Gates"},    {1, "Combinational"},
      {2, "Mux2"},      {1, "Timing"},     {2, "PulseGen"}};
  // A shorter outline has to stop the test here, since the loop and the checks after it index up
  // to entry 12.
  ASSERT_EQ(outline.size(), tree.size());
  for (std::size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(outline[i].Depth, tree[i].first) << i;
    EXPECT_EQ(outline[i].Title, tree[i].second) << i;
  }
  EXPECT_EQ(outline[0].Page, outline[1].Page);    // Top opens Top.mod
  EXPECT_EQ(outline[8].Page, outline[10].Page);   // Gates opens Mux2
  EXPECT_LT(outline[10].Page, outline[12].Page);  // Mux2 before PulseGen
}

// Every page number of the contents and of the outline leads to the page that starts that
// model's chapter: its title is the model's name and its header the model's group.
TEST_F(DemoBook, ContentsAndOutlineLeadToTheModelsPages) {
  REQUIRE_POPPLER();
  const std::string contents = PageText(path(), 2, *folder);
  std::map<std::string, int> outlinePages;
  // The group Top and the model Top share one key; the model comes later and replaces the group's
  // page.
  for (const Bookmark& b : Outline(path()))
    outlinePages[b.Title] = b.Page;
  const std::map<std::string, std::string> groups = {
      {"Top", "Top"},        {"Counter4", "Counters"},          {"FullAdder", "Arithmetic"},
      {"DFF", "Flip-flops"}, {"Mux2", "Gates / Combinational"}, {"PulseGen", "Gates / Timing"}};
  for (const auto& [model, group] : groups) {
    std::smatch match;
    // The name has to start its line and the page number has to end it: "Mux2   9" gives 9. The
    // match is asserted because the number is converted next.
    ASSERT_TRUE(
        std::regex_search(contents, match, std::regex("\\n\\s*" + model + "\\s+(\\d+)\\s*\\n")))
        << model << " is not in the contents:\n"
        << contents;
    const int page = std::stoi(match[1]);
    EXPECT_EQ(outlinePages[model], page) << model;
    const std::string text = PageText(path(), page, *folder);
    EXPECT_TRUE(std::regex_search(text, std::regex("^\\s*" + group + "\\s+demo\\s*\\n")))
        << model << " page " << page << " header:\n"
        << text;
    // The name has to stand alone on a line, as a chapter title does; a mention within other text
    // does not count.
    EXPECT_TRUE(std::regex_search(text, std::regex("\\n\\s*" + model + "\\s*\\n")))
        << model << " page " << page << ":\n"
        << text;
    // PageText picks the page by its position in the file, so this also proves that the printed
    // numbers count from the title page.
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of "), std::string::npos) << text;
  }
}

// The sizes are written as PageSize returns them: width first, in whole points.
struct PaperRow {
  const char* name;
  BookPaper paper;
  BookOrientation orientation;
  std::string front;  // the title page
  std::string wide;   // the first page of Top, whose drawing is wider than tall
};

class BookPaperSize : public ::testing::TestWithParam<PaperRow> {};

TEST_P(BookPaperSize, PagesHaveThePapersSize) {
  REQUIRE_POPPLER();
  TempFolder folder;
  const std::filesystem::path pdf = folder / "book.pdf";
  SilentProgress progress;
  WriteLibraryBook(ReadPublishSource(KALVARO_DEMO_LIBRARY), pdf.string(),
                   Options(GetParam().paper, GetParam().orientation), progress);
  EXPECT_EQ(PageSize(pdf, 1, folder), GetParam().front);
  // Entry 0 is the group Top and entry 1 its model; at() throws if the outline is too short.
  EXPECT_EQ(PageSize(pdf, Outline(pdf).at(1).Page, folder), GetParam().wide);
}

// Auto keeps the title page upright and turns the page of the wide drawing, so 595 x 842 becomes
// 842 x 595. A fixed orientation gives both pages the same size.
INSTANTIATE_TEST_SUITE_P(
    Options, BookPaperSize,
    ::testing::Values(PaperRow{"A4Auto", BookPaper::A4, BookOrientation::Auto, "595 x 842",
                               "842 x 595"},
                      PaperRow{"A3Portrait", BookPaper::A3, BookOrientation::Portrait, "842 x 1191",
                               "842 x 1191"},
                      PaperRow{"LetterLandscape", BookPaper::Letter, BookOrientation::Landscape,
                               "792 x 612", "792 x 612"}),
    [](const auto& info) { return std::string(info.param.name); });

// One group at the left margin with the models a tab deeper, the format of ListModel.tre: a single
// "A.mod" gives "Parts\r\n\tA.mod\r\n".
std::string Tree(const std::vector<std::string>& models) {
  std::string tree = "Parts\r\n";
  for (const std::string& model : models)
    tree += "\t" + model + "\r\n";
  return tree;
}

// A library of the demo's Mux2 and a file that is no model at all.
std::string DamagedLibrary(const TempFolder& folder) {
  const LibraryImage& demo = testing::DemoLibrary();
  const std::string path = (folder / "damaged.mtr").string();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary) << WriteLibraryBytes(
      demo.SettingsLines, {{"Broken.mod", "not a model"},
                           {"ListModel.tre", Tree({"Broken.mod", "Mux2.mod"})},
                           {"Mux2.mod", std::string(demo.Content(*demo.FindFile("Mux2.mod")))}});
  return path;
}

TEST(LibraryBook, ADamagedModelGetsAPageSayingWhatIsWrongAndTheRestIsWritten) {
  REQUIRE_POPPLER();
  TempFolder folder;
  const std::filesystem::path pdf = folder / "book.pdf";
  SilentProgress progress;
  const ExportResult result = WriteLibraryBook(ReadPublishSource(DamagedLibrary(folder)),
                                               pdf.string(), Options(), progress);
  ASSERT_FALSE(result.Written.empty());
  ASSERT_EQ(result.Faults.size(), 1U);
  EXPECT_NE(result.Faults[0].find("Broken.mod"), std::string::npos) << result.Faults[0];
  const std::vector<Bookmark> outline = Outline(pdf);
  // The group Parts and both models: the damaged one keeps its bookmark, which leads to the page
  // with the message.
  ASSERT_EQ(outline.size(), 3U);
  const std::string broken = PageText(pdf, outline[1].Page, folder);
  EXPECT_NE(broken.find("This model cannot be shown"), std::string::npos) << broken;
  EXPECT_NE(PageText(pdf, outline[2].Page, folder).find("Mux2"), std::string::npos);
}

// Cancels at the step numbered CancelAt (from 1).
class CancellingProgress final : public TaskProgress {
 public:
  explicit CancellingProgress(std::size_t at) : at_(at) {}
  void Step(std::size_t done, std::size_t, const std::string&) override {
    // Once set, the flag stays set, and >= also catches a step number that was passed over.
    if (done >= at_) cancelled_ = true;
  }
  bool Cancelled() const override { return cancelled_; }

 private:
  std::size_t at_;
  bool cancelled_ = false;
};

// Steps 1 to 6 read the demo's models, 7 to 12 draw them.
TEST(LibraryBook, ACancelledBookLeavesNoFile) {
  const PublishSource source = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  // The first and the last reading step, the first drawing step and the last but one.
  for (std::size_t at : {1, 6, 7, 11}) {
    TempFolder folder;
    CancellingProgress progress(at);
    EXPECT_TRUE(WriteLibraryBook(source, (folder / "book.pdf").string(), Options(), progress)
                    .Written.empty())
        << at;
    // The folder has to be empty, so a temporary file left behind fails the test as well as a book
    // would.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "cancelled at step " << at;
  }
}

// Whichever file call fails, the error names the book and an older book stays as it was.
TEST(LibraryBook, AFailedWriteLeavesTheOlderBook) {
  TempFolder folder;
  const std::string pdf = (folder / "book.pdf").string();
  // The library is written and read before the faulty file system exists, so no failure made below
  // can hit it.
  const PublishSource source = ReadPublishSource(DamagedLibrary(folder));
  std::ofstream(pdf, std::ios::binary) << "older book";
  testing::FaultyFileSystem disk;
  // Fails call 1, then call 2 and so on, until a run finishes before reaching the chosen call.
  for (std::size_t call = 1;; ++call) {
    disk.FailAt(call, std::errc::no_space_on_device);
    SilentProgress progress;
    try {
      WriteLibraryBook(source, pdf, Options(), progress);
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(pdf), std::string::npos) << error.what();
    }
    if (!disk.Failed()) break;
    EXPECT_EQ(ReadWholeFile(pdf), "older book") << disk.FailedCall();
    // The two files are the damaged library and the older book; a third would be a leftover.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2)
        << "a file was left behind when " << disk.FailedCall() << " failed";
  }
  // The last run met no failure, so it must have replaced the older book.
  EXPECT_NE(ReadWholeFile(pdf), "older book");
}

}  // namespace
}  // namespace kalvaro
