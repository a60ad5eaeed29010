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

// A link annotation: the page it is on and the page it opens (both from 1, 0 when it opens
// none), its box in points from the page's top-left corner.
struct PageLink {
  int Page = 0;
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  int Target = 0;
};

// Every link annotation of a PDF file, page by page, read with qpdf.
std::vector<PageLink> ReadPdfLinks(const std::string& path);

// The language of a PDF's texts, its catalog's /Lang; empty when it has none.
std::string ReadPdfLanguage(const std::string& path);

}  // namespace kalvaro::testing
