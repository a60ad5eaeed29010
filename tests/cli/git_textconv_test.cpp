#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "demo_copy.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::TempFolder;
using testing::DemoCopy;

// A path in single quotes for the shell; the test's own paths hold no quote.
std::string ShellWord(const std::string& text) {
  EXPECT_EQ(text.find('\''), std::string::npos) << text;
  return "'" + text + "'";
}

// Runs a shell command line and returns what it printed; the exit status goes to status.
std::string Capture(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return output;
  }
  std::array<char, 4096> buffer{};
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), count);
  status = pclose(pipe);
  return output;
}

class GitTextconvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = 0;
    Capture("git --version", status);
    if (status != 0) GTEST_SKIP() << "git is not installed";
  }

  // git in the test's repository, away from the user's and the system's settings.
  std::string Git(const std::string& arguments) {
    const std::string command = "env HOME=" + ShellWord(folder_.Path().string()) +
                                " GIT_CONFIG_NOSYSTEM=1 git -C " + ShellWord(repo_.string()) +
                                " -c user.name=Kalvaro -c user.email=dev@kalvaro.invalid " +
                                arguments;
    int status = 0;
    std::string output = Capture(command, status);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
  }

  TempFolder folder_;
  std::filesystem::path repo_ = folder_ / "repo";
};

// The README's set-up: .gitattributes sends libraries through "library dump", so git diff
// shows a changed model by its name.
TEST_F(GitTextconvTest, GitDiffShowsTheChangedModelByName) {
  std::filesystem::create_directory(repo_);
  Git("init -q");
  std::ofstream(repo_ / ".gitattributes") << "*.mtr diff=kalvaro\n";
  Git("config diff.kalvaro.textconv " + ShellWord(std::string(KALVARO_CLI) + " library dump"));
  DemoCopy copy;
  copy.WriteTo(repo_ / "demo.mtr");
  Git("add .gitattributes demo.mtr");
  Git("commit -q -m first");
  ModelRecord record = copy.Model("Top.mod");
  std::string& line = record.SchematicLines[testing::ComponentLine(record, "U2")];
  line.replace(line.find("160,70,110,220"), 14, "170,70,110,230");
  copy.SetModel("Top.mod", record);
  copy.WriteTo(repo_ / "demo.mtr");
  Git("commit -q -a -m second");

  const std::string diff = Git("diff HEAD~1 HEAD");
  EXPECT_NE(diff.find("\n-Top.mod: component 11 \"U2\": kind 102 symbol 8 \"AND2\" at (160, 70)"),
            std::string::npos)
      << diff;
  EXPECT_NE(diff.find("\n+Top.mod: component 11 \"U2\": kind 102 symbol 8 \"AND2\" at (170, 70)"),
            std::string::npos)
      << diff;
  EXPECT_EQ(diff.find("Binary files"), std::string::npos) << diff;
  const std::string log = Git("log -p -1");
  EXPECT_NE(log.find("+Top.mod: component 11 \"U2\""), std::string::npos) << log;
}

}  // namespace
}  // namespace kalvaro::cli
