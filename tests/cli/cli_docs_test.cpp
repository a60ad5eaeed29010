// kalvaro-cli's manual page and bash completion, made from its own commands.
#include "cli/cli_docs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::TempFolder;

TEST(ManPage, HasASectionForEveryCommandAndEscapesRoff) {
  const std::string page = ManPage(Commands(), "1.0");
  EXPECT_EQ(page.find(".TH KALVARO\\-CLI 1"), 0U);
  for (const Command* command : Commands()) {
    // The command's words joined by single blanks: library and check give the heading .SS "library
    // check".
    std::string words;
    for (const std::string& word : command->Words)
      words += (words.empty() ? "" : " ") + word;
    EXPECT_NE(page.find(".SS \"" + words + "\""), std::string::npos) << words;
  }
  EXPECT_NE(page.find(".SH \"EXIT STATUS\""), std::string::npos);
  // A help line starting with a dot would be a request; a plain minus would be a hyphen.
  for (std::size_t at = page.find("\n."); at != std::string::npos; at = page.find("\n.", at + 1)) {
    // The match begins at the newline, so the request starts one character on. Four characters
    // cover the longest prefix listed, and substr stops at the page's end. The opening .TH has no
    // newline before it and is checked above.
    const std::string request = page.substr(at + 1, 4);
    EXPECT_TRUE(
        request.starts_with(".TH") || request.starts_with(".SH") || request.starts_with(".SS") ||
        request.starts_with(".PP") || request.starts_with(".nf") || request.starts_with(".fi") ||
        request.starts_with(".TP") || request.starts_with(".B") || request.starts_with(".I") ||
        request.starts_with(".RI") || request.starts_with(".br"))
        << request;
  }
  // An option such as --force has to come out with each minus escaped, so two bare ones in a row
  // mean a text was missed.
  EXPECT_EQ(page.find("--"), std::string::npos);
}

// The completion as bash runs it: the words on the line so far, and what it offers.
std::string Complete(const std::filesystem::path& script, const std::string& line,
                     const std::filesystem::path& folder) {
  const std::filesystem::path run = folder / "complete.sh", out = folder / "offered.txt";
  // The temporary stream closes at the end of the statement, so the script is complete before bash
  // reads it. COMP_CWORD is the last word's index: kalvaro-cli library c has three words, which
  // gives 2. Sorting in the C locale goes by bytes, so Mux2.mod comes before demo.mtr whatever the
  // user's locale.
  std::ofstream(run) << ". '" << script.string() << "'\n"
                     << "COMP_WORDS=(" << line << ")\n"
                     << "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                     << "_kalvaro_cli\n"
                     << "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n";
  // File names are completed from the working directory, hence the cd. Bash's error messages go to
  // the same output, where they would fail the comparison.
  const std::string command =
      "cd '" + folder.string() + "' && bash '" + run.string() + "' > '" + out.string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) return "bash failed";
  std::ifstream in(out);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CompletionRow {
  const char* name;
  std::string line;  // the words, the last one being completed ('' for a new word)
  std::string offered;
};

class BashCompletionTest : public ::testing::TestWithParam<CompletionRow> {};

TEST_P(BashCompletionTest, OffersWhatFits) {
  if (std::system("bash -c true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
  TempFolder folder;
  const std::filesystem::path script = folder / "kalvaro-cli";
  std::ofstream(script) << BashCompletion(Commands());
  std::ofstream(folder / "demo.mtr") << "";
  std::ofstream(folder / "Mux2.mod") << "";
  std::ofstream(folder / "notes.txt") << "";
  EXPECT_EQ(Complete(script, GetParam().line, folder.Path()), GetParam().offered);
}

// The folder also holds the completion script and the helper's own files, so the library check row
// shows that only .mtr and .mod names are offered there.
INSTANTIATE_TEST_SUITE_P(
    Rows, BashCompletionTest,
    ::testing::Values(
        CompletionRow{"first_words", "kalvaro-cli ''",
                      "--help\n--version\nlibrary\nmodel\nrender\nsymbol\nthumbnail\n"},
        CompletionRow{"second_word", "kalvaro-cli library c", "check\ncopy\n"},
        CompletionRow{"options", "kalvaro-cli thumbnail --", "--force\n--help\n--size\n"},
        CompletionRow{"library_files", "kalvaro-cli library check ''", "Mux2.mod\ndemo.mtr\n"},
        CompletionRow{"after_o_any_file", "kalvaro-cli render demo.mtr -o n", "notes.txt\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
