/*
 * Runs the command line on character devices and on a named pipe, and expects each to be refused
 * as not being a regular file. A row holds arguments and the expected message with placeholders,
 * since the temp folder's path is known only once the test runs. Expand fills them in for both the
 * arguments and the refused path, so the two agree. The pipe and the folder must exist before the
 * command starts, or the refusal would be about a missing path instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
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

// "{pipe}" in an argument stands for a named pipe without a writer, "{dir}" for a folder
// holding one model file.
struct SpecialRow {
  const char* name;
  std::vector<std::string> arguments;
  // May hold a placeholder too, and goes through Expand before it is compared.
  std::string refused;  // the path named
  std::string problem;
};

class CliSpecialFile : public ::testing::TestWithParam<SpecialRow> {};

std::string Expand(std::string text, const TempFolder& folder) {
  for (const auto& [mark, path] : {std::pair<std::string, fs::path>{"{pipe}", folder / "pipe"},
                                   std::pair<std::string, fs::path>{"{dir}", folder / "dir"}}) {
    // Replaces the first occurrence of each mark only. "{dir}/../lib.mtr" keeps its tail and
    // becomes the folder's path followed by "/../lib.mtr"; text without a mark, such as
    // "/dev/zero", comes back unchanged.
    if (const std::size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), path.string());
  }
  return text;
}

// Each would read until the memory runs out, or wait forever for a writer.
TEST_P(CliSpecialFile, IsRefusedWithExitOneNamingIt) {
  const TempFolder folder;
  // Nothing opens this pipe for writing, so a command that opened it for plain reading would
  // block, and the test would hang rather than fail.
  kalvaro::testing::MakeFifo(folder / "pipe");
  fs::create_directory(folder / "dir");
  // Gives the pack row a model to pack, so that the settings pipe is what stops it.
  std::ofstream(folder / "dir" / "a.mod", std::ios::binary) << "a";
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments)
    arguments.push_back(Expand(argument, folder));

  const testing::CliResult result = testing::RunWithInput(arguments, "");

  EXPECT_EQ(result.Code, 1) << result.Err;
  // Path and problem must stand together, as in "/dev/zero: is not a regular file (a character
  // device)"; a message naming another path fails.
  EXPECT_NE(result.Err.find(Expand(GetParam().refused, folder) + ": " + GetParam().problem),
            std::string::npos)
      << result.Err;
  // Matters for the pack row, whose target "{dir}/../lib.mtr" is this very path: the refusal has
  // to leave no library behind. The other rows name no such target.
  EXPECT_FALSE(fs::exists(folder / "lib.mtr"));
}

INSTANTIATE_TEST_SUITE_P(Rows, CliSpecialFile,
                         ::testing::Values(SpecialRow{"ModelInfoOfZeroDevice",
                                                      {"model", "info", "/dev/zero"},
                                                      "/dev/zero",
                                                      "is not a regular file (a character device)"},
                                           SpecialRow{"LibraryListOfRandomDevice",
                                                      {"library", "list", "/dev/urandom"},
                                                      "/dev/urandom",
                                                      "is not a regular file (a character device)"},
                                           SpecialRow{"LibraryListOfPipe",
                                                      {"library", "list", "{pipe}"},
                                                      "{pipe}",
                                                      "is not a regular file (a named pipe)"},
                                           SpecialRow{"LibraryUnpackOfPipe",
                                                      {"library", "unpack", "{pipe}", "{dir}"},
                                                      "{pipe}",
                                                      "is not a regular file (a named pipe)"},
                                           SpecialRow{"PackSettingsFromPipe",
                                                      {"library", "pack", "{dir}",
                                                       "{dir}/../lib.mtr", "--settings", "{pipe}"},
                                                      "{pipe}",
                                                      "is not a regular file (a named pipe)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
