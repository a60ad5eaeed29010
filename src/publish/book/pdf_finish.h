#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "publish/book/pdf_links.h"
#include "publish/book/pdf_outline.h"

namespace kalvaro {

// What a PDF gets besides what Qt's PDF writer can write: its outline, its links, and the
// language of its texts (a tag such as "en") that screen readers speak them in.
struct PdfFinish {
  std::vector<OutlineItem> Outline;
  std::vector<PdfLink> Links;
  std::string Language;
};

// Writes the PDF document pdf to path with what finish adds, in one pass of the qpdf library
// that leaves the pages' own streams as they are. The file is written whole or not at all (a
// FileError naming it): an older file of that name stays.
void WriteFinishedPdf(const std::string& path, std::string_view pdf, const PdfFinish& finish);

}  // namespace kalvaro
