#pragma once

#include <string>
#include <vector>

class QPDF;

namespace kalvaro {

// One bookmark of a PDF's outline, in the order of its tree: its depth (0 at the top), its
// title (UTF-8) and the page it opens (from 0).
struct OutlineItem {
  int Depth = 0;
  std::string Title;
  int Page = 0;
};

// Gives the document an outline of the items, open to show them all, and asks readers to show
// it beside the pages. Qt's PDF writer has no outline; it is added to what Qt wrote.
void AddPdfOutline(QPDF& document, const std::vector<OutlineItem>& items);

}  // namespace kalvaro
