/*
 * Reads bookmarks, link annotations and the text language of a PDF with qpdf, so that tests can
 * check what a reader program would use. Each function opens the file anew and returns plain
 * values that do not depend on the open document. Pages are counted from 1 in the results, though
 * qpdf's findPage counts from 0.
 */
#include "pdf_reader.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>

namespace kalvaro::testing {
namespace {

void ReadItems(QPDF& pdf, std::vector<QPDFOutlineObjectHelper> items, int depth,
               std::vector<Bookmark>& into) {
  for (QPDFOutlineObjectHelper& item : items) {
    QPDFObjectHandle page = item.getDestPage();
    into.push_back({depth, item.getTitle(), pdf.findPage(page) + 1});
    ReadItems(pdf, item.getKids(), depth + 1, into);
  }
}

int TargetOf(QPDF& pdf, QPDFObjectHandle annotation) {
  QPDFObjectHandle destination = annotation.getKey("/Dest");
  // A link without /Dest gives a null object here, and a named destination is no array either;
  // both count as opening no page.
  if (!destination.isArray() || destination.getArrayNItems() == 0) return 0;
  QPDFObjectHandle page = destination.getArrayItem(0);
  return pdf.findPage(page) + 1;
}

// PDF measures upwards from the bottom, PageLink downwards from the top of the media box: on a
// page 842 high, an upper edge at 800 gives Top 42. The min and max allow for a /Rect whose
// corners come in the other order.
PageLink LinkOf(QPDF& pdf, QPDFObjectHandle annotation, int page,
                const QPDFObjectHandle::Rectangle& media) {
  const QPDFObjectHandle::Rectangle box = annotation.getKey("/Rect").getArrayAsRectangle();
  return {page,
          std::min(box.llx, box.urx) - media.llx,
          media.ury - std::max(box.lly, box.ury),
          std::max(box.llx, box.urx) - media.llx,
          media.ury - std::min(box.lly, box.ury),
          TargetOf(pdf, annotation)};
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

std::vector<PageLink> ReadPdfLinks(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  std::vector<PageLink> links;
  const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    QPDFPageObjectHelper page(pages[i]);
    const QPDFObjectHandle::Rectangle media = page.getMediaBox().getArrayAsRectangle();
    for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations("/Link"))
      links.push_back(LinkOf(pdf, annotation.getObjectHandle(), static_cast<int>(i) + 1, media));
  }
  return links;
}

std::string ReadPdfLanguage(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFObjectHandle language = pdf.getRoot().getKey("/Lang");
  return language.isString() ? language.getUTF8Value() : std::string();
}

}  // namespace kalvaro::testing
