/*
 * Checks that reading a whole file takes regular files only, and that a failed read throws a
 * FileError whose text is the path, a colon and the problem. Each parameter row makes one special
 * file, tries to read it and compares the full message, while the plain tests cover a reused
 * buffer, an empty file and a missing one. The files are made in a temporary folder object that
 * has to live until the read is done.
 */
#include "model/files/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/text/errors.h"
#include "support/row_names.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;

using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFolder;

enum class Special { Folder, Fifo, LinkToFifo, Socket, ZeroDevice };

// The name becomes part of the test's name, so it must be unique and hold nothing but letters,
// digits and underscores.
struct RefusedRow {
  const char* name;
  Special kind;
  std::string problem;
};

// Made under folder, or a system device; returns the path to read.
fs::path MakeSpecial(const TempFolder& folder, Special kind) {
  switch (kind) {
    case Special::Folder:
      fs::create_directory(folder / "sub");
      return folder / "sub";
    case Special::Fifo:
      kalvaro::testing::MakeFifo(folder / "pipe.mod");
      return folder / "pipe.mod";
    // The message must give the link's own path but the kind of what it points to: a check that
    // stopped at the link would not see the pipe.
    case Special::LinkToFifo:
      kalvaro::testing::MakeFifo(folder / "pipe");
      fs::create_symlink(folder / "pipe", folder / "link.mod");
      return folder / "link.mod";
    case Special::Socket:
      kalvaro::testing::MakeSocket(folder / "socket.mod");
      return folder / "socket.mod";
    case Special::ZeroDevice:
      break;
  }
  return "/dev/zero";
}

class ReadWholeFileRefuses : public ::testing::TestWithParam<RefusedRow> {};

// A device never ends and a pipe without a writer never opens: each would hang or eat the
// memory if read, so each must be refused before the first byte.
TEST_P(ReadWholeFileRefuses, AnythingButARegularFileNamingIt) {
  const TempFolder folder;
  const fs::path path = MakeSpecial(folder, GetParam().kind);
  try {
    ReadWholeFile(path);
    FAIL() << "no FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), path.string() + ": " + GetParam().problem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadWholeFileRefuses,
    ::testing::Values(RefusedRow{"Folder", Special::Folder, "is a folder, not a file"},
                      RefusedRow{"Fifo", Special::Fifo, "is not a regular file (a named pipe)"},
                      RefusedRow{"LinkToFifo", Special::LinkToFifo,
                                 "is not a regular file (a named pipe)"},
                      RefusedRow{"Socket", Special::Socket, "is not a regular file (a socket)"},
                      RefusedRow{"ZeroDevice", Special::ZeroDevice,
                                 "is not a regular file (a character device)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWholeFile, ReadsARegularFileWholeIntoAReusedBuffer) {
  const TempFolder folder;
  // The length 3 is needed because the literal alone would end at its leading NUL and add nothing.
  // With it the file holds 10003 bytes, and a read that stops at a NUL or changes line ends shows.
  const std::string bytes = std::string(10000, 'x') + std::string("\0\r\n", 3);
  std::ofstream(folder / "a.mod", std::ios::binary) << bytes;
  std::string buffer = "left from before";
  ReadWholeFileInto(folder / "a.mod", buffer);
  EXPECT_EQ(buffer, bytes);
  // Opening the stream creates the file and nothing is written. The buffer still holds 10003
  // bytes, so reading an empty file has to clear it.
  std::ofstream(folder / "empty.mod", std::ios::binary).flush();
  ReadWholeFileInto(folder / "empty.mod", buffer);
  EXPECT_EQ(buffer, "");
}

TEST(ReadWholeFile, MissingFileCannotBeOpened) {
  const TempFolder folder;
  try {
    ReadWholeFile(folder / "missing.mod");
    FAIL() << "no FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              (folder / "missing.mod").string() + ": cannot be opened: No such file or directory");
  }
}

}  // namespace
}  // namespace kalvaro
