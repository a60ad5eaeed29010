/*
 * Runs the command that writes a library as a PDF book. Run first turns the arguments into a
 * request and options, where a wrong one throws UsageError, then reads the library and hands
 * everything to WriteLibraryBook. Faults in the result do not cut the report short: they are
 * listed on stderr, counted in the summary line and change the exit code.
 */
#include "publish/book/library_book.h"

#include <algorithm>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "model/text/ascii.h"
#include "publish/publish_source.h"

namespace kalvaro::cli {
namespace {

struct Request {
  std::string Library;
  std::string Output;
};

// "-o BOOK.pdf" comes among the positionals: the option parser keeps long options only.
Request ReadRequest(const Args& args) {
  const auto& p = args.Positionals;
  auto o = std::find(p.begin(), p.end(), "-o");
  // The second test protects *(o + 1) and o + 2 below: a "-o" that is the last word has no file
  // name after it.
  if (o == p.end() || o + 1 == p.end()) throw UsageError("library book needs -o BOOK.pdf");
  // Whatever is left without "-o" and its value must be the library, wherever the pair stands:
  // "LIB.mtr -o BOOK.pdf" and "-o BOOK.pdf LIB.mtr" both leave just LIB.mtr.
  std::vector<std::string> rest(p.begin(), o);
  rest.insert(rest.end(), o + 2, p.end());
  if (rest.size() != 1) throw UsageError("library book takes one library, a .mtr file");
  Request request{rest[0], *(o + 1)};
  // The lowered copy serves the comparison alone: BOOK.PDF is accepted and keeps its spelling.
  if (!AsciiLowered(request.Output).ends_with(".pdf"))
    throw UsageError("the book must end in .pdf, not \"" + request.Output + "\"");
  return request;
}

// A missing option means A4. Letter case does not count, so "a3" and "A3" are the same, and the
// error quotes the text as typed.
BookPaper PaperOption(const Args& args) {
  const std::string* text = args.Value("paper");
  if (text == nullptr) return BookPaper::A4;
  const std::string paper = AsciiLowered(*text);
  if (paper == "a4") return BookPaper::A4;
  if (paper == "a3") return BookPaper::A3;
  if (paper == "letter") return BookPaper::Letter;
  throw UsageError("--paper takes A4, A3 or Letter, not \"" + *text + "\"");
}

// A missing option means Auto, but an unknown word is refused rather than replaced by that
// default.
BookOrientation OrientationOption(const Args& args) {
  const std::string* text = args.Value("orientation");
  if (text == nullptr) return BookOrientation::Auto;
  const std::string orientation = AsciiLowered(*text);
  if (orientation == "auto") return BookOrientation::Auto;
  if (orientation == "portrait") return BookOrientation::Portrait;
  if (orientation == "landscape") return BookOrientation::Landscape;
  throw UsageError("--orientation takes auto, portrait or landscape, not \"" + *text + "\"");
}

int Run(const Args& args, Output& output) {
  // The request, paper and orientation are checked before the library is read, so a mistyped one
  // fails early and leaves no book behind.
  const Request request = ReadRequest(args);
  BookOptions options;
  options.Paper = PaperOption(args);
  options.Orientation = OrientationOption(args);
  const PublishSource source = ReadPublishSource(request.Library);
  // Has to exist before WriteLibraryBook and outlive the call: measuring text needs a
  // QGuiApplication, and this makes one unless the process already has it.
  GuiSession gui;
  SilentProgress progress;
  const ExportResult result = WriteLibraryBook(source, request.Output, options, progress);
  for (const std::string& fault : result.Faults)
    output.Err << "kalvaro-cli: " << request.Library << ": " << fault << "\n";
  output.Out << request.Output << ": " << result.Pages << " pages, " << result.Models << " models";
  if (!result.Faults.empty()) output.Out << ", " << result.Faults.size() << " not shown whole";
  output.Out << "\n";
  // The summary is printed either way; with two faults it ends in ", 2 not shown whole" and the
  // exit code is kExitBadInput.
  return result.Faults.empty() ? kExitOk : kExitBadInput;
}

}  // namespace

// The limits 1 and 3 at the end count "-o" and its file name as positionals too. The low minimum
// lets a bare LIB.mtr through to ReadRequest, which says what is missing.
const Command& LibraryBookCommand() {
  static const Command command{
      {"library", "book"},
      "LIB.mtr -o BOOK.pdf [--paper A4|A3|Letter] [--orientation auto|portrait|landscape] "
      "[--force]",
      "writes the library as a PDF book: contents, then one chapter per model",
      "Writes a PDF book of the library: a title page (the library's name, the date and the\n"
      "number of models), the contents following the tree with the page each model starts\n"
      "on, then one chapter per model entry of the tree in tree order: the page drawing\n"
      "fitted to the paper, the block symbol, the ports and the structure by gates, on as\n"
      "many pages as they need. Every page has a header with the model's group and the\n"
      "library's name, and a footer with its page number; the PDF outline (bookmarks)\n"
      "follows the tree, each entry of the contents links to its chapter, and every\n"
      "text (the block symbols' pin names too) can be searched and copied. Prints the\n"
      "book's name and its numbers of pages and models.\n"
      "A model that cannot be read or drawn gets a page saying what is wrong, is named on\n"
      "stderr, and the command ends with exit 1 after writing the rest of the book. The book\n"
      "is written whole or not at all.\n"
      "  -o BOOK.pdf            the book to write\n"
      "  --paper SIZE           A4 (default), A3 or Letter\n"
      "  --orientation O        auto (default): title and contents upright, each model's\n"
      "                         pages landscape when its drawing is wider than tall;\n"
      "                         portrait or landscape: every page so\n"
      "  --force                replace files made read-only (chmod a-w); without it such a\n"
      "                         file is refused and left as it is\n",
      {"paper", "orientation"},
      {"force"},
      1,
      3,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
