/*
 * Lists what a library holds: files, view settings, tree and the oddities of its packing. Run
 * collects all of it in one Listing and hands that to either the text or the JSON printer, so both
 * show the same data. Notices about left-out chunks and a tree error follow on stderr, after the
 * listing. Only the tree error changes the exit code.
 */
#include <algorithm>
#include <iomanip>
#include <optional>

#include "cli/command.h"
#include "cli/json.h"
#include "cli/library_common.h"
#include "model/formats/skipped_chunks.h"
#include "model/formats/view_settings.h"
#include "model/text/errors.h"
#include "model/text/utf8.h"

namespace kalvaro::cli {
namespace {

// Save leaves the switch by break and shares the final return with any value outside the
// enumerators, so the function has a result for every input.
const char* MethodName(BlockSymbolMethod method) {
  switch (method) {
    case BlockSymbolMethod::Data:
      return "Data";
    case BlockSymbolMethod::Sample:
      return "Sample";
    case BlockSymbolMethod::Save:
      break;
  }
  return "Save";
}

// Tree is empty when the library packs no tree file. That differs from a tree that was read but
// stopped at an error, which still carries its lines.
struct Listing {
  LibraryImage Image;
  ViewSettings Settings;
  std::optional<TreeReadResult> Tree;
};

const char* OnOff(bool on) {
  return on ? "on" : "off";
}

// Takes two passes, since the column must be as wide as the longest size before the first line is
// printed. Sizes 7 and 1250 give a width of 4, so the 7 is set with three blanks in front of it.
void PrintFiles(std::ostream& out, const LibraryImage& image) {
  std::size_t width = 1;
  for (const LibraryChunk& chunk : image.Files)
    width = std::max(width, std::to_string(chunk.Size).size());
  out << "Files: " << image.Files.size() << "\n";
  for (const LibraryChunk& chunk : image.Files)
    out << "  " << std::setw(static_cast<int>(width)) << chunk.Size << "  "
        << PrintableText(chunk.Name) << "\n";
}

// Labels are part of the output and need not match the field names: ShowSubBlock shows
// ShowBlockSymbol. SettingsJson uses the same nine labels in the same order, so a change here
// belongs there too.
void PrintSettings(std::ostream& out, const ViewSettings& settings) {
  out << "Settings:\n"
      << "  SheetColor: " << settings.SheetColor << "\n"
      << "  WireColor: " << settings.WireColor << "\n"
      << "  Zoom: " << settings.Zoom << "\n"
      << "  AloneColor: " << settings.AloneColor << "\n"
      << "  ShowGrid: " << OnOff(settings.ShowGrid) << "\n"
      << "  ShowGridLines: " << OnOff(settings.ShowGridLines) << "\n"
      << "  AloneMode: " << OnOff(settings.AloneMode) << "\n"
      << "  ShowSubBlock: " << OnOff(settings.ShowBlockSymbol) << "\n"
      << "  Method: " << MethodName(settings.Method) << "\n";
}

void PrintTree(std::ostream& out, const std::optional<TreeReadResult>& tree) {
  if (!tree) {
    out << "Tree: none (no " << kTreeFileName << " packed)\n";
    return;
  }
  out << "Tree: " << tree->Lines.size() << " entries\n";
  // The extra 2 sets the top level in under the heading: depth 0 gets two blanks, depth 2 gets
  // six.
  for (const TreeLine& line : tree->Lines)
    out << std::string(2 * static_cast<std::size_t>(line.Depth) + 2, ' ')
        << PrintableText(line.Text) << "\n";
}

// An empty list prints nothing, not even its title, so an ordinary library shows no sections for
// oddities.
void PrintNames(std::ostream& out, const char* title, const std::vector<std::string>& names) {
  if (names.empty()) return;
  out << title << ":\n";
  for (const std::string& name : names)
    out << "  " << QuoteForMessage(name) << "\n";
}

void PrintText(std::ostream& out, const Listing& listing) {
  PrintFiles(out, listing.Image);
  PrintSettings(out, listing.Settings);
  PrintTree(out, listing.Tree);
  PrintNames(out, "Skipped names", listing.Image.SkippedNames);
  PrintNames(out, "Replaced names", listing.Image.ReplacedNames);
  if (listing.Image.TrailingBytes > 0)
    out << "Trailing bytes: " << listing.Image.TrailingBytes << "\n";
}

// Switches stay JSON booleans here, where the text form says on or off. Method is a const char*,
// which picks the Json string constructor rather than the one for bool.
Json SettingsJson(const ViewSettings& settings) {
  return Json::Object{{"SheetColor", settings.SheetColor},
                      {"WireColor", settings.WireColor},
                      {"Zoom", settings.Zoom},
                      {"AloneColor", settings.AloneColor},
                      {"ShowGrid", settings.ShowGrid},
                      {"ShowGridLines", settings.ShowGridLines},
                      {"AloneMode", settings.AloneMode},
                      {"ShowSubBlock", settings.ShowBlockSymbol},
                      {"Method", MethodName(settings.Method)}};
}

void PrintJson(std::ostream& out, const Listing& listing) {
  Json::Array files;
  // Names go in as they are packed; the JSON writer does the escaping, so PrintableText is not
  // applied as it is in the text form.
  for (const LibraryChunk& chunk : listing.Image.Files)
    files.emplace_back(
        Json::Object{{"Name", chunk.Name}, {"Size", static_cast<std::int64_t>(chunk.Size)}});
  // Stays an empty array when no tree is packed, so JSON readers find the member in every case. A
  // packed tree without entries looks the same here, while the text form tells the two apart.
  Json::Array tree;
  if (listing.Tree) {
    for (const TreeLine& line : listing.Tree->Lines)
      tree.emplace_back(Json::Object{{"Depth", line.Depth}, {"Text", line.Text}});
  }
  // A default Json is null, which is what TreeError shows unless the tree was read and reported an
  // error.
  Json treeError;
  if (listing.Tree && listing.Tree->Error) treeError = Json::Utf8(listing.Tree->Error->what());
  out << Json(Json::Object{
             {"Files", std::move(files)},
             {"Settings", SettingsJson(listing.Settings)},
             {"Tree", std::move(tree)},
             {"TreeError", std::move(treeError)},
             {"SkippedNames", Json::Strings(listing.Image.SkippedNames)},
             {"ReplacedNames", Json::Strings(listing.Image.ReplacedNames)},
             {"TrailingBytes", static_cast<std::int64_t>(listing.Image.TrailingBytes)},
         })
      << "\n";
}

int Run(const Args& args, Output& output) {
  const std::string& path = args.Positionals[0];
  Listing listing;
  listing.Image = ReadLibraryFile(path);
  // Applied on top of a default ViewSettings, so the result depends on this library's lines and
  // the defaults alone.
  listing.Settings = ApplySettingsLines(listing.Image.SettingsLines, ViewSettings{});
  listing.Tree = ReadPackedTree(listing.Image, path);
  if (args.Has("json"))
    PrintJson(output.Out, listing);
  else
    PrintText(output.Out, listing);
  for (const SkippedChunk& chunk : SkippedChunks(listing.Image))
    output.Err << "kalvaro-cli: " << path << ": " << QuoteForMessage(chunk.Name)
               << " is left out of the files: " << chunk.Reason << "\n";
  // The entries before a level jump are listed; the jump itself is a fault of the library.
  if (listing.Tree && listing.Tree->Error) {
    // The listing is already on stdout by now, so a caller gets the readable entries together with
    // kExitBadInput. A library without a tree file does not come here and ends with kExitOk.
    output.Err << "kalvaro-cli: " << listing.Tree->Error->what() << "\n";
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace

// The single --json flag is the one Run looks up with Has; the limits 1 and 1 are what let it take
// Positionals[0] unchecked.
const Command& LibraryListCommand() {
  static const Command command{
      {"library", "list"},
      "LIB.mtr [--json]",
      "packed file names and sizes, the nine settings, the tree",
      "Reads the whole library first and refuses a damaged one. Then prints:\n"
      "  Files: N, then one line per packed file: its size in bytes and its name, in the\n"
      "    library's own order;\n"
      "  Settings: the nine view settings as opening the library in a fresh program sets\n"
      "    them (a method number other than 1, 2 or 3 leaves the start method, Save);\n"
      "  Tree: the entries of ListModel.tre, indented two blanks per level;\n"
      "  and, only when there are any, Skipped names (names with a folder part, never\n"
      "  unpacked), Replaced names (earlier chunks of a file that a later chunk repeats)\n"
      "  and Trailing bytes (after the last chunk, ignored). Each skipped or replaced name\n"
      "  is also named on stderr with the reason.\n"
      "A tree file with a level jump lists the entries before it and exits with 1.\n"
      "  --json   one JSON object: Files [{Name, Size}], Settings {SheetColor, WireColor,\n"
      "           Zoom, AloneColor, ShowGrid, ShowGridLines, AloneMode, ShowSubBlock,\n"
      "           Method (\"Data\", \"Sample\" or \"Save\")}, Tree [{Depth, Text}], TreeError\n"
      "           (null or the message), SkippedNames, ReplacedNames, TrailingBytes\n",
      {},
      {"json"},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
