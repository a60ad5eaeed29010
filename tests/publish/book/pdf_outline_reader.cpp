/*
 * Reads a PDF's bookmarks with qpdf into a flat list, walking the outline depth first so that a
 * parent comes right before its children.
 */
#include "pdf_outline_reader.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

namespace kalvaro::testing {
namespace {

void ReadItems(QPDF& pdf, std::vector<QPDFOutlineObjectHelper> items, int depth,
               std::vector<Bookmark>& into) {
  for (QPDFOutlineObjectHelper& item : items) {
    QPDFObjectHandle page = item.getDestPage();
    // findPage counts from 0, Bookmark::Page from 1.
    into.push_back({depth, item.getTitle(), pdf.findPage(page) + 1});
    ReadItems(pdf, item.getKids(), depth + 1, into);
  }
}

}  // namespace

std::vector<Bookmark> ReadPdfOutline(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFOutlineDocumentHelper outlines(pdf);
  std::vector<Bookmark> bookmarks;
  ReadItems(pdf, outlines.getTopLevelOutlines(), 0, bookmarks);
  return bookmarks;
}

}  // namespace kalvaro::testing
