/*
 * Runs the "library book" command on libraries in a temporary folder and checks the exit code, the
 * messages and whether a PDF was left behind. A damaged model still yields a book but exit 1. A
 * wrong command line ends with exit 2 and a missing library with exit 1, both without a book.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "demo_copy.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::RunWithInput;

// A model that does not read is named on stderr and shown as a page saying so; the rest of
// the book is written and the command ends with exit 1.
TEST(LibraryBookCommand, NamesADamagedModelAndWritesTheRest) {
  TempFolder folder;
  testing::DemoCopy demo;
  // Only the bytes change; the entry keeps its name and place, so the library itself still packs
  // and the fault lies in this one model.
  demo.Content("DFF.mod") = "not a model";
  demo.WriteTo(folder / "demo.mtr");
  const std::string book = (folder / "demo.pdf").string();
  const CliResult result =
      RunWithInput({"library", "book", (folder / "demo.mtr").string(), "-o", book}, "");
  EXPECT_EQ(result.Code, 1) << result.Err;
  EXPECT_NE(result.Err.find("demo.mtr: DFF.mod"), std::string::npos) << result.Err;
  EXPECT_NE(result.Out.find(book + ": "), std::string::npos) << result.Out;
  // The search starts after the page number, so a change in layout does not break the test.
  EXPECT_NE(result.Out.find(" pages, 6 models, 1 not shown whole"), std::string::npos)
      << result.Out;
  EXPECT_TRUE(std::filesystem::is_regular_file(book));
}

struct RefusedRow {
  const char* name;
  std::vector<std::string> arguments;  // after "library book LIB"
  int code;
  std::string message;
};

class LibraryBookRefused : public ::testing::TestWithParam<RefusedRow> {};

// Nothing is written when the command line or the library is wrong.
TEST_P(LibraryBookRefused, WritesNothing) {
  TempFolder folder;
  testing::DemoCopy().WriteTo(folder / "demo.mtr");
  std::vector<std::string> arguments = {"library", "book", (folder / "demo.mtr").string()};
  // The rows are fixed before a test has its folder, so they say "OUT" and the real path is put in
  // here. Other arguments pass unchanged.
  for (const std::string& argument : GetParam().arguments)
    arguments.push_back(argument == "OUT" ? (folder / "book.pdf").string() : argument);
  const CliResult result = RunWithInput(arguments, "");
  EXPECT_EQ(result.Code, GetParam().code);
  EXPECT_NE(result.Err.find(GetParam().message), std::string::npos) << result.Err;
  EXPECT_FALSE(std::filesystem::exists(folder / "book.pdf"));
}

// NoOutput gives the path without "-o", and TwoLibraries adds a second library after the demo one,
// so each reaches a different message.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LibraryBookRefused,
    ::testing::Values(
        RefusedRow{"UnknownPaper", {"-o", "OUT", "--paper", "A5"}, 2, "--paper takes A4, A3"},
        RefusedRow{"UnknownOrientation",
                   {"-o", "OUT", "--orientation", "upright"},
                   2,
                   "--orientation takes auto, portrait or landscape"},
        RefusedRow{"NoOutput", {"OUT"}, 2, "library book needs -o BOOK.pdf"},
        RefusedRow{"NotAPdf", {"-o", "book.svg"}, 2, "the book must end in .pdf"},
        RefusedRow{"TwoLibraries", {"other.mtr", "-o", "OUT"}, 2, "unexpected argument"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command line is complete here and only the library is missing, hence exit 1 and not 2.
TEST(LibraryBookCommand, RefusesALibraryThatCannotBeRead) {
  TempFolder folder;
  const CliResult result = RunWithInput(
      {"library", "book", (folder / "none.mtr").string(), "-o", (folder / "book.pdf").string()},
      "");
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("none.mtr"), std::string::npos) << result.Err;
  EXPECT_FALSE(std::filesystem::exists(folder / "book.pdf"));
}

}  // namespace
}  // namespace kalvaro::cli
