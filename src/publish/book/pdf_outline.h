#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// One bookmark of a PDF's outline, in the order of its tree: its depth (0 at the top), its
// title (UTF-8) and the page it opens (from 0).
struct OutlineItem {
  int Depth = 0;
  std::string Title;
  int Page = 0;
};

// Writes the PDF document pdf to path with an outline of the items, open to show them all, and
// asks readers to show the outline beside the pages. Qt's PDF writer has no outline; the qpdf
// library adds it to what Qt wrote, leaving the pages' own streams as they are. The file is
// written whole or not at all (a FileError naming it): an older file of that name stays.
void WritePdfWithOutline(const std::string& path, std::string_view pdf,
                         const std::vector<OutlineItem>& items);

}  // namespace kalvaro
