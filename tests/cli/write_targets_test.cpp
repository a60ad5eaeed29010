// Targets that name something the command reads, or something that is not a file: refused
// before anything is written, and left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "model/formats/library_file.h"
#include "support/special_files.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::RunWithInput;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Names(const CliResult& result, const fs::path& path, const std::string& problem) {
  return result.Err.find(path.string() + ": " + problem) != std::string::npos;
}

class WriteTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder / "src");
    WriteFile(folder / "src" / "Top.mod", "top model");
    WriteFile(folder / "src" / "ListModel.tre", "Top.mod\r\n");
  }

  TempFolder folder;
};

// As /dev/stdout is a link to the terminal or the pipe the output goes to.
TEST_F(WriteTargets, PackRefusesALinkToAPipe) {
  kalvaro::testing::MakeFifo(folder / "pipe");
  fs::create_symlink(folder / "pipe", folder / "out.mtr");
  const CliResult result = RunWithInput(
      {"library", "pack", (folder / "src").string(), (folder / "out.mtr").string()}, "");
  EXPECT_EQ(result.Code, 1) << result.Err;
  EXPECT_TRUE(Names(result, folder / "out.mtr", "cannot be written: it is a named pipe"))
      << result.Err;
  EXPECT_EQ(result.Out, "");
  EXPECT_TRUE(fs::is_symlink(folder / "out.mtr"));
}

TEST_F(WriteTargets, PackRefusesAModelOfTheFolderItPacks) {
  const fs::path model = folder / "src" / "Top.mod";
  const CliResult result =
      RunWithInput({"library", "pack", (folder / "src").string(), model.string()}, "");
  EXPECT_EQ(result.Code, 1) << result.Err;
  EXPECT_TRUE(Names(result, model, "lies in the folder being packed")) << result.Err;
  EXPECT_EQ(ReadFile(model), "top model");
}

// The library written into the folder it packs is left out, as before.
TEST_F(WriteTargets, PackIntoTheFolderItselfAsALibraryIsLeftOutOfIt) {
  const fs::path library = folder / "src" / "Lib.MTR";
  WriteFile(library, "an older library");
  const CliResult result =
      RunWithInput({"library", "pack", (folder / "src").string(), library.string()}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_EQ(ReadLibraryFile(library.string()).Files.size(), 2U);
}

TEST_F(WriteTargets, UnpackRefusesToReplaceTheLibraryItReads) {
  // A library that packs a file of its own name, unpacked into its own folder.
  const fs::path library = folder / "lib.mtr";
  WriteFile(folder / "src" / "lib.mtr", "a packed file named like the library");
  ASSERT_EQ(RunWithInput({"library", "pack", (folder / "src").string(), library.string()}, "").Code,
            0);
  fs::remove(folder / "src" / "lib.mtr");
  const std::string before = ReadFile(library);
  const CliResult result =
      RunWithInput({"library", "unpack", library.string(), folder.Path().string()}, "");
  EXPECT_EQ(result.Code, 1) << result.Err;
  EXPECT_TRUE(Names(result, library, "is the library being unpacked")) << result.Err;
  EXPECT_EQ(ReadFile(library), before);
  EXPECT_FALSE(fs::exists(folder / "Top.mod")) << "nothing was written";
}

// A file its owner made read-only is replaced by a rename all the same, where the folder is
// writable: kalvaro-cli replaces it only with --force.
struct ProtectedRow {
  const char* name;
  // "{src}", "{lib}", "{out}" and "{target}" stand for the paths in the temp folder.
  std::vector<std::string> arguments;
  const char* target;  // in the temp folder
};

class WriteProtectedTarget : public WriteTargets,
                             public ::testing::WithParamInterface<ProtectedRow> {
 protected:
  std::vector<std::string> Arguments(bool force) const {
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
      if (argument == "{src}") argument = (folder / "src").string();
      if (argument == "{target}") argument = (folder / GetParam().target).string();
      if (argument == "{out}") argument = folder.Path().string();
      if (argument == "{lib}") argument = (folder / "lib.mtr").string();
      arguments.push_back(argument);
    }
    if (force) arguments.push_back("--force");
    return arguments;
  }
};

TEST_P(WriteProtectedTarget, IsReplacedOnlyWithForce) {
  const fs::path target = folder / GetParam().target;
  ASSERT_EQ(RunWithInput(
                {"library", "pack", (folder / "src").string(), (folder / "lib.mtr").string()}, "")
                .Code,
            0);
  WriteFile(target, "read-only");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const CliResult refused = RunWithInput(Arguments(false), "");
  EXPECT_EQ(refused.Code, 1) << refused.Err;
  EXPECT_TRUE(Names(refused, target, "is write-protected and was not replaced (--force"))
      << refused.Err;
  EXPECT_EQ(ReadFile(target), "read-only");

  const CliResult forced = RunWithInput(Arguments(true), "");
  EXPECT_EQ(forced.Code, 0) << forced.Err;
  EXPECT_NE(ReadFile(target), "read-only");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WriteProtectedTarget,
    ::testing::Values(ProtectedRow{"Pack", {"library", "pack", "{src}", "{target}"}, "other.mtr"},
                      ProtectedRow{"Unpack", {"library", "unpack", "{lib}", "{out}"}, "Top.mod"},
                      ProtectedRow{
                          "Render",
                          {"render", KALVARO_DEMO_LIBRARY, "--model", "Top", "-o", "{target}"},
                          "top.png"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
