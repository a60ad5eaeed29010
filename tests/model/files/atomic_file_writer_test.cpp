/*
 * Checks on real temporary folders that a file is replaced as a whole or not at all. The bytes go
 * to a hidden file beside the target, and Commit renames it over the target; a writer dropped
 * before that leaves the target as it was. The tests also cover targets that are not plain files,
 * a failure at each step of a write, the length of the hidden name, and the removal of hidden
 * files left by killed writes. The last ones deal with TemporaryFiles, which removes registered
 * files when a signal ends the program.
 */
#include "model/files/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/files/file_bytes.h"
#include "model/files/temporary_files.h"
#include "model/text/errors.h"
#include "support/faulty_file_system.h"
#include "support/row_names.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::PrintTo;
using testing::TempFolder;

// Hidden files are listed too, so comparing with the full listing also shows leftovers. Sorting is
// needed because directory_iterator promises no order.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileWriter, TheTargetChangesOnlyAtCommit) {
  TempFolder folder;
  WriteFileAtomically(folder / "lib.mtr", "old");
  {
    AtomicFileWriter writer(folder / "lib.mtr");
    writer.Write("new ");
    writer.Write("bytes");
    EXPECT_EQ(ReadWholeFile(folder / "lib.mtr"), "old");
  }  // dropped: nothing of it stays
  EXPECT_EQ(ReadWholeFile(folder / "lib.mtr"), "old");
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"lib.mtr"});

  // This writer is still alive during the checks below, so Commit itself has to finish the rename
  // and not leave it to the destructor.
  AtomicFileWriter writer(folder / "lib.mtr");
  writer.Write("new ");
  writer.Write("bytes");
  writer.Commit();
  EXPECT_EQ(ReadWholeFile(folder / "lib.mtr"), "new bytes");
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"lib.mtr"});
}

// A rename replaces the directory entry, which is the link itself. Opening the target and writing
// through it would have changed outside.mod, which lies outside the out folder.
TEST(AtomicFileWriter, ALinkAtTheTargetIsReplacedNotFollowed) {
  TempFolder folder;
  fs::create_directory(folder / "out");
  WriteFileAtomically(folder / "outside.mod", "outside stays");
  fs::create_symlink(folder / "outside.mod", folder / "out" / "a.mod");

  WriteFileAtomically(folder / "out" / "a.mod", "new a");

  EXPECT_FALSE(fs::is_symlink(folder / "out" / "a.mod"));
  EXPECT_EQ(ReadWholeFile(folder / "out" / "a.mod"), "new a");
  EXPECT_EQ(ReadWholeFile(folder / "outside.mod"), "outside stays");
}

// What a user named that is not a file: a rename over it would succeed where its folder is
// writable (root over /dev/null), and the device, pipe or folder would be gone.
struct SpecialTargetRow {
  const char* name;
  // A plain function pointer, so the row lambdas cannot capture. The folder is passed for the row
  // that needs a second file beside the target.
  void (*make)(const fs::path& target, const fs::path& folder);
  // The type of the target itself, read without following links: a link row expects a symlink
  // here, although its kind names what the link leads to.
  std::filesystem::file_type kept;
  const char* kind;
};

class AtomicFileWriterSpecialTarget : public ::testing::TestWithParam<SpecialTargetRow> {};

TEST_P(AtomicFileWriterSpecialTarget, IsRefusedAndKept) {
  const SpecialTargetRow& row = GetParam();
  TempFolder folder;
  const fs::path target = folder / "target";
  row.make(target, folder.Path());
  try {
    WriteFileAtomically(target, "bytes");
    // Does not end the test as FAIL would, so the checks after the try block still show what
    // became of the target.
    ADD_FAILURE() << "written over " << row.kind;
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), target.string() + ": cannot be written: it is " +
                                             row.kind + ", not a file; nothing was written");
  }
  EXPECT_EQ(fs::symlink_status(target).type(), row.kept);
  // Counts names with a leading dot instead of comparing the listing, because the LinkToAPipe row
  // also leaves its pipe in the folder.
  EXPECT_EQ(std::count_if(fs::directory_iterator(folder.Path()), fs::directory_iterator(),
                          [](const fs::directory_entry& e) {
                            return e.path().filename().string().starts_with('.');
                          }),
            0)
      << "no hidden file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AtomicFileWriterSpecialTarget,
    ::testing::Values(
        SpecialTargetRow{"NamedPipe",
                         [](const fs::path& t, const fs::path&) { testing::MakeFifo(t); },
                         fs::file_type::fifo, "a named pipe"},
        SpecialTargetRow{"Socket",
                         [](const fs::path& t, const fs::path&) { testing::MakeSocket(t); },
                         fs::file_type::socket, "a socket"},
        SpecialTargetRow{"Folder",
                         [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
                         fs::file_type::directory, "a folder"},
        // As /dev/stdout is a link to what the standard output is.
        SpecialTargetRow{"LinkToAPipe",
                         [](const fs::path& t, const fs::path& folder) {
                           // The pipe has to exist, or the link would lead to nothing, and such a
                           // link is replaced instead of refused.
                           testing::MakeFifo(folder / "pipe");
                           fs::create_symlink(folder / "pipe", t);
                         },
                         fs::file_type::symlink, "a named pipe"},
        SpecialTargetRow{
            "LinkToADevice",
            [](const fs::path& t, const fs::path&) { fs::create_symlink("/dev/null", t); },
            fs::file_type::symlink, "a character device"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a link to a pipe or device, a link without a target is no reason to refuse. The last
// check shows that the bytes were not written through the link, which would have created gone.mod.
TEST(AtomicFileWriter, ALinkToNothingIsReplaced) {
  TempFolder folder;
  fs::create_symlink(folder / "gone.mod", folder / "a.mod");
  WriteFileAtomically(folder / "a.mod", "new a");
  EXPECT_FALSE(fs::is_symlink(folder / "a.mod"));
  EXPECT_EQ(ReadWholeFile(folder / "a.mod"), "new a");
  EXPECT_FALSE(fs::exists(folder / "gone.mod"));
}

// The file renamed into place is a new one with permissions of its own, so the old file's must be
// carried over to it.
TEST(AtomicFileWriter, AReplacedFileKeepsItsPermissions) {
  TempFolder folder;
  WriteFileAtomically(folder / "a.mod", "old");
  fs::permissions(folder / "a.mod", fs::perms::owner_read | fs::perms::owner_write);
  WriteFileAtomically(folder / "a.mod", "new");
  EXPECT_EQ(fs::status(folder / "a.mod").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFileWriter, ATargetThatCannotBeMadeIsAFileErrorNamingIt) {
  TempFolder folder;
  const fs::path target = folder / "missing folder" / "a.mod";
  try {
    WriteFileAtomically(target, "a");
    FAIL() << "wrote into a missing folder";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(target.string() + ": cannot be written"),
              std::string::npos)
        << error.what();
  }
  // The missing parent folder is not created along the way.
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{});
}

// Each call of a synced write failing in turn: the target keeps its bytes, the hidden file
// goes, and the message says why in the system's words.
struct FailingCallRow {
  const char* name;
  std::size_t call;  // create, write, write, flush, sync, close, rename
};

class AtomicFileWriterFailure : public ::testing::TestWithParam<FailingCallRow> {};

TEST_P(AtomicFileWriterFailure, KeepsTheTargetRemovesItsFileAndGivesTheReason) {
  TempFolder folder;
  WriteFileAtomically(folder / "lib.mtr", "old");
  // Set up after "old" is written, so the call numbers in the rows begin with the create of the
  // writer under test.
  FaultyFileSystem files;
  files.FailAt(GetParam().call, std::errc::no_space_on_device);
  try {
    // Built inside the try block, so a failing create is caught as well. Unwinding destroys the
    // writer before the checks at the end. Synced adds the sync call, number 5; without it the
    // later numbers would shift.
    AtomicFileWriter writer(folder / "lib.mtr", {.durability = Durability::Synced});
    // Two writes account for calls 2 and 3, so adding or dropping one means renumbering the rows.
    writer.Write("new ");
    writer.Write("bytes");
    writer.Commit();
    FAIL() << "the failure was not reported";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              (folder / "lib.mtr").string() + ": cannot be written: No space left on device");
  }
  // Shows that the call with this number was reached and that the error caught is the planted one.
  EXPECT_TRUE(files.Failed());
  EXPECT_EQ(ReadWholeFile(folder / "lib.mtr"), "old");
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"lib.mtr"});
}

INSTANTIATE_TEST_SUITE_P(Calls, AtomicFileWriterFailure,
                         ::testing::Values(FailingCallRow{"Create", 1}, FailingCallRow{"Write", 2},
                                           FailingCallRow{"SecondWrite", 3},
                                           FailingCallRow{"Flush", 4}, FailingCallRow{"Sync", 5},
                                           FailingCallRow{"Close", 6}, FailingCallRow{"Rename", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hidden file's name must fit where the target's does: the longest names get a short one.
class AtomicFileWriterLongName : public ::testing::TestWithParam<std::size_t> {};

// The usual form of the hidden name adds a dot, ".kalvaro-" and 12 characters, 22 in all. With the
// common limit of 255 bytes, a target of 233 just fits and one of 234 does not, hence these two
// lengths; 255 is the longest name the target itself can have.
TEST_P(AtomicFileWriterLongName, WritesTheTarget) {
  TempFolder folder;
  const std::string name(GetParam(), 'n');
  WriteFileAtomically(folder / name, "long");
  EXPECT_EQ(ReadWholeFile(folder / name), "long");
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Lengths, AtomicFileWriterLongName,
                         ::testing::Values(1u, 233u, 234u, 240u, 255u));

TEST(AtomicFileWriter, ASuccessfulWriteRemovesWhatKilledWritesOfItsTargetLeft) {
  TempFolder folder;
  // Longer than 233, so its hidden files use the shortened name, which TemporaryPrefix supplies.
  const std::string longName(250, 'n');
  const std::vector<std::string> leftovers = {
      ".lib.mtr.kalvaro-0123456789ab",
      TemporaryPrefix(longName) + "0123456789ab",
  };
  const std::vector<std::string> others = {
      ".lib.mtr.kalvaro-0123456789",      // not the random tail
      ".lib.mtr.kalvaro-0123456789AB",    // not the random tail
      ".other.mtr.kalvaro-0123456789ab",  // another target's
      "lib.mtr.kalvaro-0123456789ab",     // not hidden
  };
  for (const std::string& name : leftovers)
    WriteFileAtomically(folder / name, "debris");
  for (const std::string& name : others)
    WriteFileAtomically(folder / name, "someone's");

  // A write clears just the leftovers of its own target, so one write for each of the two names is
  // needed.
  WriteFileAtomically(folder / "lib.mtr", "new");
  WriteFileAtomically(folder / longName, "new");

  std::vector<std::string> expected = others;
  expected.push_back("lib.mtr");
  expected.push_back(longName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(folder.Path()), expected);
}

// An interrupt in the middle of a write: the handler removes the hidden file and the program
// ends by the signal, as it would have without the handler.
TEST(TemporaryFilesDeathTest, ASignalRemovesTheFilesBeingWrittenAndEndsTheProgram) {
  TempFolder folder;
  const fs::path partial = folder / ".lib.mtr.kalvaro-0123456789ab";
  // The block runs in a child process, which dies by the signal and so does not destroy its
  // TempFolder. The folder is still there for the check below, and a missing file means that the
  // handler removed it.
  EXPECT_EXIT(
      {
        TemporaryFiles::RemoveOnSignals();
        WriteFileAtomically(partial, "half");
        TemporaryFiles::Register(partial);
        std::raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_FALSE(fs::exists(partial));
}

TEST(TemporaryFiles, AFileNoLongerBeingWrittenIsNotRemoved) {
  TempFolder folder;
  WriteFileAtomically(folder / "kept", "kept");
  // Register returns the handle that Unregister needs. Once unregistered, the file must survive
  // RemoveAll.
  TemporaryFiles::Unregister(TemporaryFiles::Register(folder / "kept"));
  TemporaryFiles::RemoveAll();
  EXPECT_TRUE(fs::exists(folder / "kept"));
}

}  // namespace
}  // namespace kalvaro
