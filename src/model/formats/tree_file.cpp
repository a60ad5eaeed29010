#include "model/formats/tree_file.h"

#include <utility>

#include "model/formats/library_file.h"
#include "model/text/codepage.h"

namespace kalvaro {
namespace {

// Leading TABs and blanks each count one level, in any mix.
std::size_t IndentOf(std::string_view line) {
  const std::size_t end = line.find_first_not_of("\t ");
  return end == std::string_view::npos ? line.size() : end;
}

FormatError LevelJump(const std::string& source, std::size_t lineNumber, std::size_t depth,
                      int previousDepth, const std::string& text) {
  return FormatError(source, "line " + std::to_string(lineNumber),
                     "depth " + std::to_string(depth) + " is more than one level below the " +
                         "entry before it (depth " + std::to_string(previousDepth) +
                         "): " + QuoteForMessage(text));
}

}  // namespace

TreeReadResult ReadTreeText(std::string_view bytes, const std::string& source) {
  TreeReadResult result;
  const std::vector<std::string_view> lines = SplitLibraryLines(bytes);
  result.Lines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t indent = IndentOf(lines[i]);
    std::string text = Cp1252ToUtf8(lines[i].substr(indent));
    // The depth of an entry is its place in the tree, not its indent: the first line is
    // top-level however far it is indented, and a shallower line lands at its own depth.
    int depth = 0;
    if (!result.Lines.empty()) {
      const int previous = result.Lines.back().Depth;
      if (indent > static_cast<std::size_t>(previous) + 1) {
        result.Error = LevelJump(source, i + 1, indent, previous, text);
        break;
      }
      depth = static_cast<int>(indent);
    }
    result.Lines.push_back({depth, std::move(text)});
  }
  return result;
}

std::string WriteTreeText(const std::vector<TreeLine>& lines) {
  std::size_t total = 0;
  for (const TreeLine& line : lines)
    total += static_cast<std::size_t>(line.Depth > 0 ? line.Depth : 0) + line.Text.size() + 2;
  std::string out;
  out.reserve(total);
  for (const TreeLine& line : lines) {
    if (line.Depth > 0) out.append(static_cast<std::size_t>(line.Depth), '\t');
    out += Utf8ToCp1252Replacing(line.Text);
    out += "\r\n";
  }
  return out;
}

}  // namespace kalvaro
