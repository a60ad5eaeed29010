// What render's SVG and PDF files tell the programs that show and list them, read back by
// other readers: poppler's pdfinfo, qpdf, an SVG's own markup.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFile;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::RunWithInput;

// The shell's own lookup exits with 0 when it finds the tool, and only that makes the result true.
// The name goes into the command unquoted, so pass a plain tool name without spaces or shell
// characters.
bool Installed(const std::string& tool) {
  return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// Returns what the command writes to its standard output. A pipe that cannot be opened gives the
// same empty string as a silent command, and the exit status from pclose is dropped, so a caller
// that needs the status has to have the shell print it.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  // The buffer has no terminating null, so the byte count goes along to append; a count of zero,
  // at the end of output or on an error, ends the loop.
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, got);
  pclose(pipe);
  return out;
}

// Returns the first capture group of the first hit, so each pattern needs one group. "(none)"
// keeps a missing field apart from one that is present but empty.
std::string Match(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "(none)";
}

// The title and maker a picture names, as a reader of its format finds them.
struct Label {
  std::string Title, Creator;
};

Label ReadLabel(const std::string& path) {
  if (path.ends_with(".pdf")) {
    // UTF-8 output lets the dash in the titles compare byte for byte with the rows' literals. The
    // single quotes carry spaces in the path, but not a single quote.
    const std::string info = Output("pdfinfo -enc UTF-8 '" + path + "'");
    return {Match(info, "Title: *([^\n]*)"), Match(info, "Creator: *([^\n]*)")};
  }
  std::ifstream in(path, std::ios::binary);
  const std::string svg(std::istreambuf_iterator<char>(in), {});
  // The markup is matched as raw text, so entities would stay undecoded. Leaving "Drawn with "
  // outside the group gives both formats the same kind of Creator.
  return {Match(svg, "<title>([^<]*)</title>"), Match(svg, "<desc>Drawn with ([^<]*)</desc>")};
}

// The language in the PDF's document catalog, as qpdf finds it; qpdf checks the file too.
std::string PdfLanguage(const std::string& path) {
  // With both of qpdf's streams discarded, the echoed exit status is the only text left, so a
  // sound file yields exactly "0" and a newline.
  if (Output("qpdf --check '" + path + "' > /dev/null 2>&1; echo $?") != "0\n")
    return "(qpdf finds faults)";
  // The trailer refers to the catalog as, say, "/Root 12 0 R"; the captured 12 is then the object
  // to show.
  const std::string root =
      Match(Output("qpdf --show-object=trailer '" + path + "'"), "/Root ([0-9]+) 0 R");
  return Match(Output("qpdf --show-object=" + root + " '" + path + "'"), "/Lang \\(([^)]*)\\)");
}

struct TitleRow {
  // Becomes the test's suffix, so it must be unique and hold only letters, digits and underscores.
  const char* name;
  std::vector<std::string> options;  // after "render DEMO"; OUT stands for the output
  std::string file;                  // the picture to read, in the output folder
  std::string title;
};

class RenderTitles : public ::testing::TestWithParam<TitleRow> {};

TEST_P(RenderTitles, NameModelLibraryAndMaker) {
  if (!Installed("pdfinfo") || !Installed("qpdf"))
    GTEST_SKIP() << "pdfinfo (poppler-utils) or qpdf is not installed: scripts/install-deps "
                    "installs them";
  TempFolder folder;
  std::vector<std::string> args = {"render", KALVARO_DEMO_LIBRARY};
  // "OUT.svg" turns into out.svg in the temp folder, and a bare "OUT" into out, the folder that
  // the --all rows write to. Other options pass unchanged.
  for (const std::string& option : GetParam().options)
    args.push_back(option.starts_with("OUT") ? (folder / ("out" + option.substr(3))).string()
                                             : option);
  const CliResult result = RunWithInput(args, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  const std::string path = (folder / GetParam().file).string();
  const Label label = ReadLabel(path);
  EXPECT_EQ(label.Title, GetParam().title);
  // regex_match has to cover the whole text: "Kalvaro 1.0" passes, "Kalvaro 1.0.2" does not.
  EXPECT_TRUE(std::regex_match(label.Creator, std::regex("Kalvaro [0-9]+\\.[0-9]+")))
      << label.Creator;
  if (path.ends_with(".pdf")) {
    EXPECT_EQ(PdfLanguage(path), "en");
  }
}

// The first row asks for "top" and expects "Top", so the title carries the model's own spelling,
// not the one typed. The review row sets the library against itself, hence the same file name
// twice.
INSTANTIATE_TEST_SUITE_P(
    Rows, RenderTitles,
    ::testing::Values(
        TitleRow{"page_svg", {"--model", "top", "-o", "OUT.svg"}, "out.svg", "Top — demo.mtr"},
        TitleRow{"page_pdf", {"--model", "Top", "-o", "OUT.pdf"}, "out.pdf", "Top — demo.mtr"},
        TitleRow{"symbol_pdf",
                 {"--model", "Counter4", "--symbol", "data", "-o", "OUT.pdf"},
                 "out.pdf",
                 "Counter4 block symbol — demo.mtr"},
        TitleRow{"review_svg",
                 {"--model", "Mux2", "--against", KALVARO_DEMO_LIBRARY, "-o", "OUT.svg"},
                 "out.svg",
                 "Mux2 changes — demo.mtr against demo.mtr"},
        TitleRow{"all_pdf",
                 {"--all", "--format", "pdf", "--symbols", "-o", "OUT"},
                 "out/Counters/Counter4.pdf",
                 "Counter4 — demo.mtr"},
        TitleRow{"all_symbols_svg",
                 {"--all", "--format", "svg", "--symbols", "-o", "OUT"},
                 "out/Counters/Counter4.symbol.svg",
                 "Counter4 block symbol — demo.mtr"}),
    [](const auto& info) { return std::string(info.param.name); });

// A model file of its own has no library to name.
TEST(RenderTitles, ModelFileByItsName) {
  TempFolder folder;
  const std::string model = (folder / "Adder.mod").string(), svg = (folder / "a.svg").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before render reads it.
  std::ofstream(model, std::ios::binary) << ModelFileBuilder()
                                                .UsedModel("page")
                                                .Schematic("5,-1,-1,0,0,0,100,50,0,0,0,0,0,0,0,0,0")
                                                .Bytes();
  const CliResult result = RunWithInput({"render", model, "-o", svg}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_EQ(ReadLabel(svg).Title, "Adder");
}

}  // namespace
}  // namespace kalvaro::cli
