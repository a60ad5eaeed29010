/*
 * Runs library list, unpack and pack on input they can take only in part, and checks that what is
 * left out is named on stderr with a reason while the exit code stays 0. For list and unpack the
 * library bytes are put together by hand from length-prefixed chunks and written to a temporary
 * folder. For pack the folder itself holds a link, pipes and a socket beside one regular file.
 * Where the whole of stderr is compared, an extra message fails the test as surely as a missing
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_runner.h"
#include "support/row_names.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::RunWithInput;

// Eight bytes, lowest first: 258 gives 02 01 and then six zero bytes.
std::string Le64(std::size_t value) {
  std::string out;
  // The value is widened to 64 bits before the shift, since shifting a 32-bit size by 32 or more
  // is undefined.
  for (int i = 0; i < 8; ++i)
    out += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
  return out;
}

// A length and then that many bytes; empty content still takes the eight bytes of its length.
std::string Chunk(const std::string& bytes) {
  return Le64(bytes.size()) + bytes;
}

// Library bytes as a damaged or foreign writer may leave them: names the format's own writer
// refuses (a folder part, one file twice) are written as given.
std::string RawLibrary(const std::vector<std::pair<std::string, std::string>>& files) {
  // Names and contents are collected in one pass, because a content chunk carries no name: the
  // n-th chunk belongs to the n-th name.
  std::string names;
  std::string chunks;
  for (const auto& [name, content] : files) {
    names += name + "\r\n";
    chunks += Chunk(content);
  }
  // The order is the names, the settings text, then one chunk for each file.
  return Chunk(names) + Chunk("15793151\r\n16711680\r\n5\r\n0\r\n1\r\n0\r\n0\r\n1\r\n3\r\n") +
         chunks;
}

// Two of the four survive. "../evil.mod" has a folder part and "adder.mod" gives way to the later
// "ADDER.MOD", which leaves the tree and "ADDER.MOD": the 2 in the expected output.
const std::vector<std::pair<std::string, std::string>> kHostileFiles = {
    {"adder.mod", "first"},
    {"../evil.mod", "evil"},
    {"ListModel.tre", "ADDER.MOD\r\n"},
    {"ADDER.MOD", "second"},
};

struct WarningRow {
  const char* name;
  std::vector<std::string> command;  // the library and "{out}" follow
  std::string outStart;              // how stdout begins, as before the warnings
  // The text after the program name and library path, one for each line of stderr, in the order
  // they must appear.
  std::vector<std::string> warnings;
};

class LibraryLeftOut : public ::testing::TestWithParam<WarningRow> {};

// What is left out is said on stderr; stdout and the exit code stay as for any library.
TEST_P(LibraryLeftOut, IsNamedOnStderrWithTheReason) {
  const TempFolder work;
  // Binary mode keeps the line ends and lengths as built; a translated line end would no longer
  // fit its chunk's length.
  std::ofstream(work / "lib.mtr", std::ios::binary) << RawLibrary(kHostileFiles);
  std::vector<std::string> arguments = GetParam().command;
  arguments.push_back((work / "lib.mtr").string());
  // The subcommand is at index 1. Only unpack takes a target folder after the library.
  if (arguments[1] == "unpack") arguments.push_back((work / "out").string());

  const CliResult result = RunWithInput(arguments, "");

  EXPECT_EQ(result.Code, 0) << result.Err;
  // Only the start is compared, since what follows may hold the temporary path.
  EXPECT_EQ(result.Out.substr(0, GetParam().outStart.size()), GetParam().outStart);
  std::string expected;
  for (const std::string& warning : GetParam().warnings)
    expected += "kalvaro-cli: " + (work / "lib.mtr").string() + ": " + warning + "\n";
  // Compared as a whole, so the order of the warnings counts too.
  EXPECT_EQ(result.Err, expected);
}

// The JSON row expects stdout to start with "{", so no warning text may come before the document.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryLeftOut,
    ::testing::Values(
        WarningRow{"Unpack",
                   {"library", "unpack"},
                   "unpacked 2 files into ",
                   {"\"../evil.mod\" is not a plain file name; its file was not written",
                    "\"adder.mod\" was not written: the later file \"ADDER.MOD\" replaces it "
                    "(names that differ only in letter case are one file)"}},
        WarningRow{"List",
                   {"library", "list"},
                   "Files: 2\n",
                   {"\"../evil.mod\" is left out of the files: it is not a plain file name (a "
                    "folder part, \":\" or a line end)",
                    "\"adder.mod\" is left out of the files: the later file \"ADDER.MOD\" "
                    "replaces it (names that differ only in letter case are one file)"}},
        WarningRow{"ListJson",
                   {"library", "list", "--json"},
                   "{",
                   {"\"../evil.mod\" is left out of the files: it is not a plain file name (a "
                    "folder part, \":\" or a line end)",
                    "\"adder.mod\" is left out of the files: the later file \"ADDER.MOD\" "
                    "replaces it (names that differ only in letter case are one file)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names equal to the letter have a reason of their own, without the remark about letter case.
TEST(LibraryLeftOut, ASecondChunkOfTheSameNameIsSaidToo) {
  const TempFolder work;
  std::ofstream(work / "lib.mtr", std::ios::binary)
      << RawLibrary({{"a.mod", "first"}, {"a.mod", "second"}});
  const CliResult result = RunWithInput({"library", "list", (work / "lib.mtr").string()}, "");
  EXPECT_EQ(result.Code, 0);
  EXPECT_NE(result.Err.find("\"a.mod\" is left out of the files: a later file of the same name "
                            "replaces it"),
            std::string::npos)
      << result.Err;
}

// Links, pipes and sockets look like files in the folder; leaving them out is said.
// Subfolders and hidden files are left out as the help says, without a word.
TEST(LibraryPackLeftOut, LinksPipesAndSocketsAreNamedOnStderr) {
  const TempFolder work;
  const fs::path in = work / "in";
  fs::create_directory(in);
  std::ofstream(in / "a.mod", std::ios::binary) << "a";
  fs::create_symlink(in / "a.mod", in / "link.mod");
  kalvaro::testing::MakeFifo(in / "pipe.mod");
  kalvaro::testing::MakeSocket(in / "socket.mod");
  fs::create_directory(in / "sub");
  // This one is both hidden and a pipe. Being hidden decides, so it must not be named although
  // pipe.mod is.
  kalvaro::testing::MakeFifo(in / ".hidden");

  const CliResult result =
      RunWithInput({"library", "pack", in.string(), (work / "lib.mtr").string()}, "");

  EXPECT_EQ(result.Code, 0) << result.Err;
  // Only a.mod is packed; the link to it does not count as a second file.
  EXPECT_EQ(result.Out.substr(0, 16), "packed 1 files i");
  // Each warning is looked for on its own, so their order is left open.
  for (const std::string& warning :
       {(in / "link.mod").string() + ": is a link; it was left out\n",
        (in / "pipe.mod").string() + ": is not a regular file (a named pipe); it was left out\n",
        (in / "socket.mod").string() + ": is not a regular file (a socket); it was left out\n"})
    EXPECT_NE(result.Err.find("kalvaro-cli: " + warning), std::string::npos) << result.Err;
  // The search covers the paths in stderr as well, so none of the other names used here may
  // contain "sub".
  EXPECT_EQ(result.Err.find("sub"), std::string::npos) << result.Err;
  EXPECT_EQ(result.Err.find(".hidden"), std::string::npos) << result.Err;
}

}  // namespace
}  // namespace kalvaro::cli
