#pragma once

#include <string>
#include <vector>

namespace kalvaro::testing {

// One bookmark of a PDF as a reader shows it: its depth, its title and the page it opens
// (from 1).
struct Bookmark {
  int Depth = 0;
  std::string Title;
  int Page = 0;
};

// The outline of a PDF file in its order, read with qpdf.
std::vector<Bookmark> ReadPdfOutline(const std::string& path);

}  // namespace kalvaro::testing
