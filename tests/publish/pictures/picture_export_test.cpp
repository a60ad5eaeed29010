/*
 * Exports a library's models as PNG files into real temporary folders and compares what is on disk
 * with what the export reports. The demo library is exported on two threads and again on one, and
 * both folders must hold the same files. Another test cancels a running export, and the last makes
 * its file calls fail in turn. Both check that the files left are whole pictures and that no
 * temporary ones remain.
 */
#include "publish/pictures/picture_export.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "model/files/atomic_file_writer.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/faulty_file_system.h"
#include "support/model_file_builder.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::FolderContents;
using testing::ModelFileBuilder;
using testing::TempFolder;
using testing::TemporaryLeftovers;

using Contents = std::vector<std::pair<std::string, std::string>>;

// Read once, on first use, and kept for the whole run, so the reference stays valid in each test.
const PublishSource& Demo() {
  static const PublishSource source = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  return source;
}

// The view settings are the demo's, also when the source exported is the small library.
PictureExportOptions Options(const fs::path& folder, unsigned threads) {
  PictureExportOptions options;
  options.Folder = folder;
  options.Settings = Demo().Settings;
  options.Threads = threads;
  return options;
}

std::vector<std::string> Names(const Contents& contents) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : contents)
    names.push_back(name);
  return names;
}

// A picture cut short does not load.
bool IsWholePng(const std::string& bytes) {
  return !QImage::fromData(QByteArray::fromStdString(bytes), "PNG").isNull();
}

// The single-threaded export serves as the reference for the one on two threads.
TEST(PictureExport, DemoLibraryIntoFoldersOfItsTreeOnTwoThreadsAsOnOne) {
  TempFolder folder;
  PictureExportOptions options = Options(folder / "two", 2);
  // Adds a second picture, named .symbol.png, for each model.
  options.Symbols = true;
  SilentProgress progress;
  const ExportResult result = ExportPictures(Demo(), options, progress);
  EXPECT_TRUE(result.Faults.empty());
  EXPECT_FALSE(result.Cancelled);
  const Contents written = FolderContents(options.Folder);
  // The whole listing is compared, folders included, so an unexpected file fails the test as much
  // as a missing one.
  EXPECT_EQ(Names(written), (std::vector<std::string>{
                                "Arithmetic/",
                                "Arithmetic/FullAdder.png",
                                "Arithmetic/FullAdder.symbol.png",
                                "Counters/",
                                "Counters/Counter4.png",
                                "Counters/Counter4.symbol.png",
                                "Flip-flops/",
                                "Flip-flops/DFF.png",
                                "Flip-flops/DFF.symbol.png",
                                "Gates/",
                                "Gates/Combinational/",
                                "Gates/Combinational/Mux2.png",
                                "Gates/Combinational/Mux2.symbol.png",
                                "Gates/Timing/",
                                "Gates/Timing/PulseGen.png",
                                "Gates/Timing/PulseGen.symbol.png",
                                "Top/",
                                "Top/Top.png",
                                "Top/Top.symbol.png",
                            }));
  // The listing above is sorted by name and has Top last, whereas Written follows the tree, where
  // Top comes first.
  EXPECT_EQ(result.Written.front(), "Top/Top.png");  // tree order
  for (const auto& [name, bytes] : written)
    if (!name.ends_with("/")) {
      EXPECT_TRUE(IsWholePng(bytes)) << name;
    }
  // Threads drawing side by side share nothing that changes a picture.
  options.Folder = folder / "one";
  options.Threads = 1;
  ExportPictures(Demo(), options, progress);
  // Compares names and bytes, so a single differing byte in one picture is enough to fail.
  EXPECT_EQ(FolderContents(options.Folder), written);
}

// Asks to stop once the first model is done; the other thread is drawing one by then.
class StopAfterFirst final : public TaskProgress {
 public:
  void Step(std::size_t, std::size_t, const std::string&) override { stop_ = true; }
  bool Cancelled() const override { return stop_; }

 private:
  // Atomic, because one thread may ask whether to stop while another reports a step.
  std::atomic<bool> stop_{false};
};

TEST(PictureExport, CancelledExportLeavesOnlyWholeFilesItNames) {
  TempFolder folder;
  const PictureExportOptions options = Options(folder / "out", 2);
  StopAfterFirst progress;
  const ExportResult result = ExportPictures(Demo(), options, progress);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_GE(result.Written.size(), 1U);
  // With two threads, one model is done when the stop is asked for and at most one more is being
  // drawn.
  EXPECT_LE(result.Written.size(), 2U);  // no model started after the stop
  std::set<std::string> files;
  for (const auto& [name, bytes] : FolderContents(options.Folder)) {
    if (name.ends_with("/")) continue;
    files.insert(name);
    EXPECT_TRUE(IsWholePng(bytes)) << name;
  }
  // Written and the folder have to agree both ways: no file goes unreported, and no reported file
  // is missing.
  EXPECT_EQ(files, std::set<std::string>(result.Written.begin(), result.Written.end()));
  EXPECT_TRUE(TemporaryLeftovers(options.Folder).empty());
}

// Three small pages filed under one group.
PublishSource SmallLibrary(const TempFolder& folder) {
  std::vector<LibraryEntry> files;
  for (const char* name : {"A", "B", "C"}) {
    files.push_back({std::string(name) + ".mod",
                     ModelFileBuilder()
                         .Schematic("5,0,0,0,0,0,40,20,0,0,0,0,0,0,0,0,0")
                         .Schematic("0;5;10,10,0,0;0,0,0;0;")
                         .Schematic("BOX,1,20,10;601,1;0,0;1,65280,0,0,0;0,0,20,10;")
                         .Bytes()});
  }
  // The tab files each page under Group, so the export puts all three pictures into one folder of
  // that name.
  files.push_back({"ListModel.tre", "Group\r\n\tA.mod\r\n\tB.mod\r\n\tC.mod\r\n"});
  const fs::path path = folder / "small.mtr";
  WriteFileAtomically(path, WriteLibraryBytes(SettingsLines(ViewSettings{}), files));
  return ReadPublishSource(path.string());
}

// Each file call of the export made to fail in turn, as a full disk makes it fail.
TEST(PictureExport, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  TempFolder folder;
  // The library is written and read before the faulty file system exists, so the failures below
  // hit only the exports.
  const PublishSource source = SmallLibrary(folder);
  SilentProgress progress;
  FaultyFileSystem faulty;
  // The loop has no fixed end: it stops at the first export that finishes before reaching the
  // chosen call.
  for (std::size_t call = 2;; ++call) {  // call 1 makes the export folder
    SCOPED_TRACE("failing call " + std::to_string(call));
    // One thread keeps the file calls in the same order from run to run, and a new folder for each
    // run keeps earlier pictures out of the checks.
    const PictureExportOptions options = Options(folder / ("out" + std::to_string(call)), 1);
    faulty.FailAt(call, std::errc::no_space_on_device);
    const ExportResult result = ExportPictures(source, options, progress);
    // This export met no failure, so the checks below, which expect one fault, do not apply to it.
    if (!faulty.Failed()) break;
    // Asserted, because the next checks read Faults[0].
    ASSERT_EQ(result.Faults.size(), 1U) << faulty.FailedCall();
    EXPECT_NE(result.Faults[0].find("No space left on device"), std::string::npos);
    // The picture, or the folder it goes into.
    EXPECT_NE(result.Faults[0].find((options.Folder / "Group").string()), std::string::npos)
        << result.Faults[0];
    // One failure costs one picture of the three, even when it hits the making of the group's
    // folder: the models after it are still written.
    EXPECT_EQ(result.Written.size(), 2U);
    for (const auto& [name, bytes] : FolderContents(options.Folder))
      if (!name.ends_with("/")) {
        EXPECT_TRUE(IsWholePng(bytes)) << name;
      }
    // A failed write must not leave its temporary file beside the finished pictures.
    EXPECT_TRUE(TemporaryLeftovers(options.Folder).empty());
  }
}

}  // namespace
}  // namespace kalvaro
