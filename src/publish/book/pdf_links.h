#pragma once

#include <vector>

class QPDF;

namespace kalvaro {

// A box on a page of a PDF, in points from the page's top-left corner.
struct PdfBox {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

// A box on page Page (from 0) that opens page Target (from 0) when clicked.
struct PdfLink {
  int Page = 0;
  PdfBox Box;
  int Target = 0;
};

// Adds the links to the document's pages, without a border, each opening its page whole.
// Qt's PDF writer writes no links inside a document; they are added to what Qt wrote.
void AddPdfLinks(QPDF& document, const std::vector<PdfLink>& links);

}  // namespace kalvaro
