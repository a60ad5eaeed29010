/*
 * Checks that a file is replaced as a whole or left untouched. Bytes given to AtomicFileWriter
 * piece by piece reach the target at Commit, while WriteFileAtomically does the job in one call
 * and also lays down the old contents. Each test works in its own temp folder and reads back
 * contents, names or permissions.
 */
#include "model/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/file_bytes.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sorted, because directory_iterator visits entries in no specified order. A file left beside the
// target shows up as an extra name.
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

  // This writer is still alive during the checks below, so Commit, not the destructor, must have
  // put the bytes in place and left no second file.
  AtomicFileWriter writer(folder / "lib.mtr");
  writer.Write("new ");
  writer.Write("bytes");
  writer.Commit();
  EXPECT_EQ(ReadWholeFile(folder / "lib.mtr"), "new bytes");
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"lib.mtr"});
}

TEST(AtomicFileWriter, ALinkAtTheTargetIsReplacedNotFollowed) {
  TempFolder folder;
  fs::create_directory(folder / "out");
  WriteFileAtomically(folder / "outside.mod", "outside stays");
  fs::create_symlink(folder / "outside.mod", folder / "out" / "a.mod");

  // Writing through the link would change outside.mod in the parent folder instead.
  WriteFileAtomically(folder / "out" / "a.mod", "new a");

  EXPECT_FALSE(fs::is_symlink(folder / "out" / "a.mod"));
  EXPECT_EQ(ReadWholeFile(folder / "out" / "a.mod"), "new a");
  EXPECT_EQ(ReadWholeFile(folder / "outside.mod"), "outside stays");
}

TEST(AtomicFileWriter, AReplacedFileKeepsItsPermissions) {
  TempFolder folder;
  WriteFileAtomically(folder / "a.mod", "old");
  // Narrower than the usual mode of a new file, so a replacement that took default permissions
  // would show.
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
  // The missing parent folder must not have been created either.
  EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kalvaro
