/*
 * Checks the temporary folder that holds an open library's files, from its making to its removal,
 * and the name rules for the files in it. The first group of tests makes folders inside a
 * QTemporaryDir, so that neighbours and leftovers can be set up beside them; the second uses the
 * default place through a fixture. A lock file with the process number lies in each folder but is
 * hidden from listing, finding and writing. Names match without regard to ASCII letter case, and a
 * text that could lead out of the folder names no file.
 */
#include "library/working_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/folder_lock.h"
#include "model/text/errors.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;

using kalvaro::testing::PrintTo;

fs::path ScratchPath(const QTemporaryDir& dir) {
  return fs::path(dir.path().toStdString());
}

// Lists what is on disk, including what List() hides. The order of directory_iterator is
// unspecified, so a comparison with a fixed list holds only for a single entry.
std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(WorkingFolderLife, EachFolderIsFreshPrivateAndUnderItsParent) {
  QTemporaryDir parent;
  const fs::path before = ScratchPath(parent) / "kept";
  fs::create_directory(before);
  WorkingFolder first(ScratchPath(parent));
  WorkingFolder second(ScratchPath(parent));

  EXPECT_NE(first.Path(), second.Path());
  EXPECT_NE(first.Path(), before);
  EXPECT_EQ(first.Path().parent_path(), ScratchPath(parent));
  // The lock is on disk from the start, yet List() reports an empty folder.
  EXPECT_EQ(EntriesOf(first.Path()), std::vector<std::string>{kFolderLockName});
  EXPECT_TRUE(first.List().Names().empty());
  struct stat status {};
  ASSERT_EQ(::stat(first.Path().c_str(), &status), 0);
  // The mask drops the file type bits and leaves the permissions: all for the owner, none for
  // anyone else.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// The lock is how a later program tells a folder in use from the leftover of a killed one;
// it is none of the library's files.
TEST(WorkingFolderLife, LockNamesThisProcessAndIsNoFileOfTheFolder) {
  QTemporaryDir parent;
  WorkingFolder folder(ScratchPath(parent));
  EXPECT_EQ(ReadWholeFile(folder.Path() / kFolderLockName), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(folder.FindFile(kFolderLockName), std::nullopt);
  // Writing under this name would replace the lock, so it is refused like a name that is no plain
  // file name.
  EXPECT_THROW(folder.WriteFile(kFolderLockName, "x"), FileError);
}

TEST(WorkingFolderLife, MakingAFolderRemovesLeftoversOfGoneProcessesOnly) {
  QTemporaryDir parent;
  WorkingFolder running(ScratchPath(parent));
  running.WriteFile("a.mod", "a");
  const fs::path leftover = ScratchPath(parent) / "kalvaro-Gone01";
  fs::create_directory(leftover);
  const pid_t gone = ::fork();
  // The child ends with _exit, which skips the exit handlers and stream buffers it inherited from
  // the test program. Waiting for it matters too: until then the ended child still holds its
  // process number and would look alive.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  WriteFileAtomically(leftover / kFolderLockName, std::to_string(gone) + "\n");
  // A second file makes the leftover more than a bare lock, so its content has to be removed with
  // it.
  WriteFileAtomically(leftover / "a.mod", "a");

  WorkingFolder next(ScratchPath(parent));

  EXPECT_FALSE(fs::exists(leftover));
  // Its lock names this very process, which is still running, so making another folder must leave
  // it alone.
  EXPECT_EQ(running.ReadFile("a.mod"), "a");
}

TEST(WorkingFolderLife, DefaultFolderLiesUnderTheSystemTempFolder) {
  WorkingFolder folder;
  EXPECT_EQ(folder.Path().parent_path(), fs::path(QDir::tempPath().toStdString()));
}

// The neighbour lies in the parent folder and ends in .mod as well, so it would show a removal
// that reaches one level too high.
TEST(WorkingFolderLife, RemoveEmptiesAndRemovesOnlyItsOwnFolder) {
  QTemporaryDir parent;
  const fs::path neighbour = ScratchPath(parent) / "neighbour.mod";
  WriteFileAtomically(neighbour, "n");
  WorkingFolder folder(ScratchPath(parent));
  folder.WriteFile("a.mod", "a");
  folder.WriteFile("ListModel.tre", "");
  const fs::path path = folder.Path();

  folder.Remove();

  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(folder.IsRemoved());
  EXPECT_TRUE(fs::exists(neighbour));
}

TEST(WorkingFolderLife, FolderPutInItsPlaceBySomeoneElseIsLeftAlone) {
  QTemporaryDir parent;
  fs::path path;
  {
    WorkingFolder folder(ScratchPath(parent));
    path = folder.Path();
    // Puts a different folder at the same path, so the path alone cannot tell the destructor
    // whether the folder is still its own.
    fs::remove_all(path);
    fs::create_directory(path);
    WriteFileAtomically(path / "theirs.txt", "theirs");
  }  // the destructor removes the folder it made, and only that one
  EXPECT_TRUE(fs::exists(path / "theirs.txt"));
}

TEST(WorkingFolderLife, DestructorRemovesTheFolder) {
  QTemporaryDir parent;
  fs::path path;
  {
    WorkingFolder folder(ScratchPath(parent));
    path = folder.Path();
    folder.WriteFile("x.mod", "x");
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(WorkingFolderLife, MissingParentIsAFileError) {
  EXPECT_THROW(WorkingFolder(fs::path("/nonexistent-kalvaro-parent/deeper")), FileError);
}

class WorkingFolderFiles : public ::testing::Test {
 protected:
  // Made anew for each test and removed by its destructor, so no files carry over.
  WorkingFolder folder;
};

TEST_F(WorkingFolderFiles, NamesAreFoundWithoutRegardToCase) {
  folder.WriteFile("Counter.mod", "c");
  EXPECT_EQ(folder.FindFile("counter.mod"), "Counter.mod");
  EXPECT_EQ(folder.FindFile("COUNTER.MOD"), "Counter.mod");
  EXPECT_EQ(folder.FindFile("Counter.mod"), "Counter.mod");
  // The ending is part of the name; leaving it out finds nothing.
  EXPECT_EQ(folder.FindFile("counter"), std::nullopt);
  EXPECT_EQ(folder.ReadFile("cOuNtEr.MoD"), "c");
}

// Names are UTF-8 on disk, as the file managers show them; only ASCII letters fold.
TEST_F(WorkingFolderFiles, NamesBeyondAsciiAreUtf8OnDisk) {
  folder.WriteFile("Caf\xC3\xA9.mod", "c");
  EXPECT_TRUE(fs::is_regular_file(folder.Path() / "Caf\xC3\xA9.mod"));
  EXPECT_EQ(folder.List().Names(), std::vector<std::string>{"Caf\xC3\xA9.mod"});
  EXPECT_EQ(folder.FindFile("CAF\xC3\xA9.MOD"), "Caf\xC3\xA9.mod");
  // The bytes C3 89 are the capital of C3 A9, but no ASCII letter, so the two names stay
  // different.
  EXPECT_EQ(folder.FindFile("CAF\xC3\x89.mod"), std::nullopt);
}

struct NotAFileRow {
  const char* name;
  std::string text;
};

class WorkingFolderNotAFile : public WorkingFolderFiles,
                              public ::testing::WithParamInterface<NotAFileRow> {};

// Texts that would reach outside the folder, or the folder itself, never name its files,
// even when what they point at exists.
TEST_P(WorkingFolderNotAFile, TextNamesNoFile) {
  folder.WriteFile("a.mod", "a");
  // Lies right beside the folder, so that "../outside.mod" points at a file that exists and is
  // refused for its form alone.
  const fs::path outside = folder.Path().parent_path() / "outside.mod";
  WriteFileAtomically(outside, "o");
  EXPECT_EQ(folder.FindFile(GetParam().text), std::nullopt);
  EXPECT_FALSE(folder.HasFile(GetParam().text));
  EXPECT_THROW(folder.WriteFile(GetParam().text, "x"), FileError);
  // The fixture removes only its own folder, so this file has to be deleted here.
  fs::remove(outside);
}

// "./a.mod" is refused although it leads to a file of the folder. A backslash or a colon could be
// part of a file name on Linux, but neither is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkingFolderNotAFile,
    ::testing::Values(NotAFileRow{"dot", "."}, NotAFileRow{"dotdot", ".."},
                      NotAFileRow{"slash", "./a.mod"}, NotAFileRow{"parent", "../outside.mod"},
                      NotAFileRow{"backslash", "x\\a.mod"}, NotAFileRow{"colon", "c:a.mod"},
                      NotAFileRow{"absolute", "/etc/passwd"}, NotAFileRow{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkingFolderFiles, WritingANameThatDiffersInCaseReplacesTheFile) {
  folder.WriteFile("counter.mod", "old");
  folder.WriteFile("Counter.MOD", "new");
  const FileNameIndex listing = folder.List();
  // The later spelling wins and one file is left; on a file system that tells case apart, the old
  // one has to be removed for that.
  EXPECT_EQ(listing.Names(), std::vector<std::string>{"Counter.MOD"});
  EXPECT_EQ(folder.ReadFile("counter.mod"), "new");
}

TEST_F(WorkingFolderFiles, ListingHoldsOrdinaryFilesSortedWithoutRegardToCase) {
  for (const char* name : {"b.mod", "A.mod", "ListModel.tre", "c.MOD", "a_b.mod"}) {
    folder.WriteFile(name, name);
  }
  fs::create_directory(folder.Path() / "sub");
  // The link points at an ordinary file, so a check that follows links would list it.
  fs::create_symlink("/etc/passwd", folder.Path() / "link.mod");
  EXPECT_EQ(folder.List().Names(),
            (std::vector<std::string>{"A.mod", "a_b.mod", "b.mod", "c.MOD", "ListModel.tre"}));
  EXPECT_EQ(folder.FindFile("link.mod"), std::nullopt);
  EXPECT_EQ(folder.FindFile("sub"), std::nullopt);
}

TEST_F(WorkingFolderFiles, ReadingAMissingFileIsAFileError) {
  EXPECT_THROW(folder.ReadFile("missing.mod"), FileError);
}

}  // namespace
}  // namespace kalvaro
