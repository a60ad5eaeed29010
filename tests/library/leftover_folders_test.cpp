#include "library/leftover_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/files/folder_lock.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;

using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFolder;

// The id of a process that has ended and been reaped.
pid_t GoneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void WriteLock(const fs::path& folder, pid_t pid) {
  WriteText(folder / kFolderLockName, std::to_string(pid) + "\n");
}

// A folder that a killed program left: its lock names a gone process, and it holds a model.
fs::path MakeLeftover(const fs::path& parent, const std::string& name) {
  const fs::path folder = parent / name;
  fs::create_directory(folder);
  WriteLock(folder, GoneProcess());
  WriteText(folder / "adder.mod", "model");
  return folder;
}

enum class Setup {
  GoneLock,          // a lock naming a gone process
  LiveLock,          // a lock naming this process
  NoLock,            // made, but its lock not yet written
  GarbageLock,       // a lock that holds no process id
  LockIsALink,       // the lock is a link to a file naming a gone process
  FolderIsALink,     // a link to a leftover folder elsewhere
  OwnedByOtherUser,  // a leftover of another user (needs root to make)
};

struct SweepRow {
  const char* name;
  std::string folder;  // its name under the parent
  Setup setup;
  bool removed;
};

class LeftoverSweep : public ::testing::TestWithParam<SweepRow> {};

void Prepare(const fs::path& parent, const SweepRow& row) {
  const fs::path folder = parent / row.folder;
  switch (row.setup) {
    case Setup::GoneLock:
      MakeLeftover(parent, row.folder);
      return;
    case Setup::LiveLock:
      fs::create_directory(folder);
      WriteLock(folder, ::getpid());
      return;
    case Setup::NoLock:
      fs::create_directory(folder);
      return;
    case Setup::GarbageLock:
      fs::create_directory(folder);
      WriteText(folder / kFolderLockName, "not a process\n");
      return;
    case Setup::LockIsALink:
      fs::create_directory(folder);
      WriteLock(parent, GoneProcess());
      fs::create_symlink(parent / kFolderLockName, folder / kFolderLockName);
      return;
    case Setup::FolderIsALink:
      fs::create_symlink(MakeLeftover(parent, "elsewhere"), folder);
      return;
    case Setup::OwnedByOtherUser:
      if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder of another user";
      MakeLeftover(parent, row.folder);
      ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
      return;
  }
}

TEST_P(LeftoverSweep, RemovesOnlyOwnFoldersOfGoneProcesses) {
  const TempFolder parent;
  Prepare(parent.Path(), GetParam());
  if (::testing::Test::IsSkipped()) return;
  const fs::path folder = parent / GetParam().folder;

  EXPECT_EQ(RemoveLeftoverWorkingFolders(parent.Path()), GetParam().removed ? 1u : 0u);
  EXPECT_EQ(fs::exists(fs::symlink_status(folder)), !GetParam().removed);
  // What a link pointed at is never touched.
  if (GetParam().setup == Setup::FolderIsALink) {
    EXPECT_TRUE(fs::exists(parent / "elsewhere" / "adder.mod"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LeftoverSweep,
    ::testing::Values(SweepRow{"GoneProcess", "kalvaro-Ab12Cd", Setup::GoneLock, true},
                      SweepRow{"LiveProcess", "kalvaro-Ab12Cd", Setup::LiveLock, false},
                      SweepRow{"NoLock", "kalvaro-Ab12Cd", Setup::NoLock, false},
                      SweepRow{"GarbageLock", "kalvaro-Ab12Cd", Setup::GarbageLock, false},
                      SweepRow{"LockIsALink", "kalvaro-Ab12Cd", Setup::LockIsALink, false},
                      SweepRow{"FolderIsALink", "kalvaro-Ab12Cd", Setup::FolderIsALink, false},
                      SweepRow{"OtherUser", "kalvaro-Ab12Cd", Setup::OwnedByOtherUser, false},
                      // Names that are not the working folders' pattern, however they look.
                      SweepRow{"NameTooLong", "kalvaro-Ab12Cde", Setup::GoneLock, false},
                      SweepRow{"NameTooShort", "kalvaro-Ab12C", Setup::GoneLock, false},
                      SweepRow{"NameWithDot", "kalvaro-Ab.2Cd", Setup::GoneLock, false},
                      SweepRow{"OtherProgram", "kalvarx-Ab12Cd", Setup::GoneLock, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeftoverSweep, RemovesLinksInsideWithoutFollowingThem) {
  const TempFolder parent;
  const fs::path outside = parent / "outside";
  fs::create_directory(outside);
  WriteText(outside / "keep.mod", "keep");
  const fs::path leftover = MakeLeftover(parent.Path(), "kalvaro-Zz9Yy8");
  fs::create_symlink(outside, leftover / "folder-link");
  fs::create_symlink(outside / "keep.mod", leftover / "file-link.mod");
  fs::create_directories(leftover / "sub" / "deeper");
  fs::create_symlink(outside, leftover / "sub" / "deeper" / "link");

  EXPECT_EQ(RemoveLeftoverWorkingFolders(parent.Path()), 1u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
  EXPECT_TRUE(fs::is_regular_file(outside / "keep.mod"));
}

// Deeper than the folders the sweep keeps open at once, with a file at every level.
TEST(LeftoverSweep, RemovesATreeOfAnyDepth) {
  const TempFolder parent;
  const fs::path leftover = MakeLeftover(parent.Path(), "kalvaro-Dd4Ee5");
  fs::path deep = leftover;
  for (int level = 0; level < 60; ++level) {
    deep /= "level";
    fs::create_directory(deep);
    WriteText(deep / "a.mod", "model");
  }

  EXPECT_EQ(RemoveLeftoverWorkingFolders(parent.Path()), 1u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
  EXPECT_TRUE(fs::is_empty(parent.Path()));
}

TEST(LeftoverSweep, MissingParentRemovesNothing) {
  EXPECT_EQ(RemoveLeftoverWorkingFolders("/nonexistent-kalvaro-parent"), 0u);
}

}  // namespace
}  // namespace kalvaro
