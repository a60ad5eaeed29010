#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using testing::CliResult;
using testing::RunWithInput;

// The command is a thin wrapper: its outcome line, and a refused folder as a bad input
// (exit 1) naming the folder. What the site holds is checked by the publishing tests.
TEST(LibrarySiteCommand, WritesTheSiteOrNamesTheFolderItRefuses) {
  kalvaro::testing::TempFolder folder;
  const std::string site = (folder / "site").string();
  const CliResult written = RunWithInput({"library", "site", KALVARO_DEMO_LIBRARY, site}, "");
  EXPECT_EQ(written.Code, 0) << written.Err;
  EXPECT_EQ(written.Out, site + ": a site of 6 models written, 0 with faults\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "site/models/Counter4.html"));

  std::filesystem::create_directory(folder / "mine");
  std::ofstream(folder / "mine/notes.txt") << "keep me";
  const std::string mine = (folder / "mine").string();
  const CliResult refused = RunWithInput({"library", "site", KALVARO_DEMO_LIBRARY, mine}, "");
  EXPECT_EQ(refused.Code, 1);
  EXPECT_NE(refused.Err.find(mine + ": holds files that no site export wrote"), std::string::npos)
      << refused.Err;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "mine/notes.txt"));
}

}  // namespace
}  // namespace kalvaro::cli
