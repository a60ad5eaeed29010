// library pack, unpack, copy and merge with a failure injected at each file call in turn: the
// library is whole (old or new), every unpacked file is whole (old or new) and named when it
// was written, no hidden file stays behind, and the message names the file and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli_runner.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/faulty_file_system.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::FaultyFileSystem;
using kalvaro::testing::FolderContents;
using kalvaro::testing::InjectedError;
using kalvaro::testing::InjectedErrors;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFolder;
using kalvaro::testing::TemporaryLeftovers;
using testing::CliResult;
using testing::RunWithInput;

// With default settings the same files give the same bytes, so a library on disk can be compared
// with one built here.
std::string Library(const std::vector<LibraryEntry>& files) {
  return WriteLibraryBytes(SettingsLines(ViewSettings{}), files);
}

// The order matters: the pack row expects a library with exactly these files in this order.
const std::vector<LibraryEntry> kNewFiles = {
    {"a.mod", "new a"}, {"b.mod", "new b"}, {"c.mod", "new c"}};

// A folder to pack, a library packed before, and a folder unpacked into before.
struct Work {
  Work() {
    fs::create_directories(root / "in");
    fs::create_directories(root / "out");
    for (const LibraryEntry& file : kNewFiles)
      WriteFileAtomically(root / "in" / file.Name, file.Content);
    // b.mod is in both libraries with different bytes. That tells old from new after a failure,
    // and makes copy and merge meet a conflict.
    WriteFileAtomically(root / "old.mtr", Library({{"b.mod", "old b"}}));
    WriteFileAtomically(root / "new.mtr", Library(kNewFiles));
    WriteFileAtomically(root / "out" / "b.mod", "old b");
    // No library here packs this name, so unpack must leave the file as it is.
    WriteFileAtomically(root / "out" / "other.txt", "other stays");
  }
  std::string Path(const std::string& name) const { return (root / name).string(); }

  TempFolder root;
};

struct CommandRow {
  const char* name;
  // A function, because the paths depend on the Work of each round. The word "library" is put in
  // front by the test.
  std::function<std::vector<std::string>(const Work&)> arguments;
  // Relative to the root of Work; after a failure its full path must be in the message.
  const char* target;  // the library or folder written
  // The target after a failure (or after success, when complete is true) is as it must be.
  std::function<void(const Work&, const CliResult&, bool complete)> check;
};

// Each packed file whole, old or new; a file whose bytes changed was named as written.
void CheckUnpacked(const fs::path& folder, const CliResult& result, bool complete) {
  // Collects the names the message reports as written, then the files that really have new bytes,
  // and compares the two sets.
  std::set<std::string> named;
  const std::string marker = "written before the failure: " + folder.string() + ": ";
  for (std::size_t at = result.Err.find(marker); at != std::string::npos;
       at = result.Err.find(marker, at + 1)) {
    const std::size_t start = at + marker.size();
    // The name runs from the marker to the end of its line.
    named.insert(result.Err.substr(start, result.Err.find('\n', start) - start));
  }
  std::set<std::string> changed;
  for (const LibraryEntry& file : kNewFiles) {
    const fs::path path = folder / file.Name;
    // A file may be missing after a failure. After success the count of changed files catches it.
    if (!fs::exists(path)) continue;
    const std::string bytes = ReadWholeFile(path);
    // Only b.mod had an earlier version. Any other bytes, such as half of a file, fail here.
    EXPECT_TRUE(bytes == file.Content || (file.Name == "b.mod" && bytes == "old b")) << file.Name;
    if (bytes == file.Content) changed.insert(file.Name);
  }
  if (complete) {
    EXPECT_EQ(changed.size(), kNewFiles.size());
  } else {
    // Equal both ways: if a.mod and b.mod were replaced before the failure, exactly these two must
    // be named. A written file left unnamed fails, and so does a named one that was not written.
    EXPECT_EQ(named, changed);
  }
  // The newly made folder has no such file, so there is nothing to compare there.
  if (fs::exists(folder / "other.txt")) {
    EXPECT_EQ(ReadWholeFile(folder / "other.txt"), "other stays");
  }
}

// A library copied or merged into: as it was ("old": b alone) or with every new file.
void CheckTransferred(const fs::path& library, const std::string& version) {
  // The library is read in both cases, so the old one must still be readable too.
  const LibraryImage image = ReadLibraryFile(library.string());
  if (version == "old") {
    EXPECT_EQ(ReadWholeFile(library), Library({{"b.mod", "old b"}}));
    return;
  }
  // The new library is compared file by file, so the order of its chunks does not matter.
  for (const LibraryEntry& file : kNewFiles) {
    const LibraryChunk* chunk = image.FindFile(file.Name);
    // Ends only this helper; the test goes on with its own checks.
    ASSERT_NE(chunk, nullptr) << file.Name;
    EXPECT_EQ(image.Content(*chunk), file.Content);
  }
}

// The rows cover a library replaced, changed in place or newly made, and a folder that exists or
// not.
std::vector<CommandRow> Commands() {
  return {
      {"Pack",
       [](const Work& w) {
         return std::vector<std::string>{"pack", w.Path("in"), w.Path("old.mtr")};
       },
       "old.mtr",
       [](const Work& w, const CliResult&, bool complete) {
         // Pack replaces the library as a whole: after success it equals one built from the
         // folder's files alone.
         EXPECT_EQ(ReadWholeFile(w.root / "old.mtr"),
                   complete ? Library(kNewFiles) : Library({{"b.mod", "old b"}}));
       }},
      {"Copy",
       [](const Work& w) {
         // Without "replace" the differing b.mod would be refused and the copy could never
         // succeed.
         return std::vector<std::string>{"copy",  w.Path("new.mtr"), w.Path("old.mtr"), "a.mod",
                                         "b.mod", "c.mod",           "--on-conflict",   "replace"};
       },
       "old.mtr",
       [](const Work& w, const CliResult&, bool complete) {
         CheckTransferred(w.root / "old.mtr", complete ? "new" : "old");
       }},
      {"Merge",
       [](const Work& w) {
         return std::vector<std::string>{"merge",  w.Path("old.mtr"),    w.Path("new.mtr"),
                                         "-o",     w.Path("merged.mtr"), "--on-conflict",
                                         "replace"};
       },
       "merged.mtr",
       [](const Work& w, const CliResult&, bool complete) {
         // The output is new, so after a failure there must be no file at all.
         EXPECT_EQ(fs::exists(w.root / "merged.mtr"), complete);
         if (complete) CheckTransferred(w.root / "merged.mtr", "new");
       }},
      {"Unpack",
       [](const Work& w) {
         return std::vector<std::string>{"unpack", w.Path("new.mtr"), w.Path("out")};
       },
       "out",
       [](const Work& w, const CliResult& result, bool complete) {
         CheckUnpacked(w.root / "out", result, complete);
       }},
      {"UnpackIntoANewFolder",
       [](const Work& w) {
         return std::vector<std::string>{"unpack", w.Path("new.mtr"), w.Path("fresh")};
       },
       "fresh",
       [](const Work& w, const CliResult& result, bool complete) {
         // A failure before the folder is made leaves nothing to check.
         if (fs::exists(w.root / "fresh")) CheckUnpacked(w.root / "fresh", result, complete);
       }},
  };
}

using ErrorRow = InjectedError;

class LibraryWriteFaults : public ::testing::TestWithParam<std::tuple<CommandRow, ErrorRow>> {};

TEST_P(LibraryWriteFaults, LeaveWholeFilesNoDebrisAndSayWhy) {
  const auto& [command, fault] = GetParam();
  // The system's own text for the error, so the test does not depend on its wording.
  const std::string reason = std::make_error_code(fault.error).message();
  FaultyFileSystem files;
  // Round n makes the n-th file call fail. The loop ends with the first round the fault does not
  // reach: a command with five calls takes six rounds, and the sixth must succeed.
  for (std::size_t call = 1;; ++call) {
    SCOPED_TRACE("failing call " + std::to_string(call));
    // Made anew each round, since a failed unpack may already have replaced some files.
    Work work;
    std::vector<std::string> arguments = command.arguments(work);
    arguments.insert(arguments.begin(), "library");
    // Armed after Work has put its files in place, so the fault hits the command and not the
    // setup.
    files.FailAt(call, fault.error);
    const CliResult result = RunWithInput(arguments, "");
    const bool failed = files.Failed();
    // Calls count from 1, so 0 turns the fault off before the checks read files themselves.
    files.FailAt(0, fault.error);
    EXPECT_EQ(TemporaryLeftovers(work.root.Path()), std::vector<std::string>{});
    command.check(work, result, !failed);
    if (!failed) {
      EXPECT_EQ(result.Code, 0) << result.Err;
      // At least one round must have failed; otherwise no call was tested.
      EXPECT_GT(call, 1u);
      break;
    }
    EXPECT_EQ(result.Code, 1);
    EXPECT_NE(result.Err.find(reason), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find(work.Path(command.target)), std::string::npos) << result.Err;
    // One failing round is enough; later ones would mostly repeat its messages.
    if (::testing::Test::HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, LibraryWriteFaults,
                         ::testing::Combine(::testing::ValuesIn(Commands()),
                                            ::testing::ValuesIn(InjectedErrors())),
                         [](const auto& info) {
                           // Gives each pair of command and error a name of its own, joined by an
                           // underscore.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Each file has five bytes but counts as 4096, so three need 12288 while 8192 are free.
TEST(LibraryUnpackSpace, ALibraryThatDoesNotFitWritesNothingAndSaysHowMuchItNeeds) {
  Work work;
  FaultyFileSystem files;
  files.SetFreeSpace(4096 * 2);  // room for two of the three files
  const auto before = FolderContents(work.root / "out");
  const CliResult result =
      RunWithInput({"library", "unpack", work.Path("new.mtr"), work.Path("out")}, "");
  EXPECT_EQ(result.Code, 1);
  // Two files would fit, yet none is written: the space is checked for the whole library first.
  EXPECT_EQ(FolderContents(work.root / "out"), before);
  EXPECT_NE(result.Err.find(work.Path("out") + ": cannot be written: No space left on device "
                                               "(the library needs 12288 bytes, 8192 are free)"),
            std::string::npos)
      << result.Err;
}

// Names up to the longest the system allows, whatever the hidden file's name adds.
class LongNames : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LongNames, PackAndUnpackWriteThem) {
  TempFolder root;
  // The parameter is the length of the whole name, with four characters for ".mod".
  const std::string name = std::string(GetParam() - 4, 'n') + ".mod";
  WriteFileAtomically(root / name, "long");
  fs::create_directory(root / "in");
  fs::rename(root / name, root / "in" / name);
  ASSERT_EQ(
      RunWithInput({"library", "pack", (root / "in").string(), (root / "lib.mtr").string()}, "")
          .Code,
      0);
  const CliResult unpacked =
      RunWithInput({"library", "unpack", (root / "lib.mtr").string(), (root / "out").string()}, "");
  ASSERT_EQ(unpacked.Code, 0) << unpacked.Err;
  EXPECT_EQ(ReadWholeFile(root / "out" / name), "long");
  EXPECT_EQ(TemporaryLeftovers(root.Path()), std::vector<std::string>{});
}

// A hidden name such as ".a.mod.kalvaro-0123456789ab" adds 22 characters. With 233 that makes 255,
// the usual limit for a file name; with 234 it is one too long and the hidden name cannot hold the
// full name.
INSTANTIATE_TEST_SUITE_P(Lengths, LongNames, ::testing::Values(233u, 234u, 245u, 255u));

// Unpack clears what a killed run left behind, but only for names it unpacks itself and only with
// the exact ending of twelve hex digits.
TEST(LibraryUnpackLeftovers, HiddenFilesOfUnpackedNamesGoOthersStay) {
  Work work;
  const fs::path out = work.root / "out";
  WriteFileAtomically(out / ".a.mod.kalvaro-0123456789ab", "killed before the rename");
  WriteFileAtomically(out / ".other.txt.kalvaro-0123456789ab", "not a packed name");
  // "notours" is not such an ending, so the file stays although a.mod is unpacked.
  WriteFileAtomically(out / ".a.mod.kalvaro-notours", "not the pattern");
  ASSERT_EQ(RunWithInput({"library", "unpack", work.Path("new.mtr"), out.string()}, "").Code, 0);
  EXPECT_FALSE(fs::exists(out / ".a.mod.kalvaro-0123456789ab"));
  EXPECT_TRUE(fs::exists(out / ".other.txt.kalvaro-0123456789ab"));
  EXPECT_TRUE(fs::exists(out / ".a.mod.kalvaro-notours"));
}

}  // namespace
}  // namespace kalvaro::cli
