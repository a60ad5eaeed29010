/*
 * Adds clickable boxes to the pages of a document already loaded in qpdf. AddPdfLinks has NewLink
 * make an annotation for each link, with its box turned into PDF coordinates, and hangs it on the
 * page it lies on.
 */
#include "publish/book/pdf_links.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <initializer_list>

namespace kalvaro {
namespace {

QPDFObjectHandle Numbers(std::initializer_list<double> values) {
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  for (double value : values)
    array.appendItem(QPDFObjectHandle::newReal(value, 2));
  return array;
}

// The box in the page's own space, whose y grows upwards from the media box's bottom.
QPDFObjectHandle Rectangle(const QPDFObjectHandle& page, const PdfBox& box) {
  const QPDFObjectHandle::Rectangle media =
      QPDFPageObjectHelper(page).getMediaBox().getArrayAsRectangle();
  // On a media box from 0 to 842 in height, a box with Top 100 and Height 20 runs from 722 up to
  // 742.
  const double left = media.llx + box.Left;
  const double top = media.ury - box.Top;
  return Numbers({left, top - box.Height, left + box.Width, top});
}

QPDFObjectHandle NewLink(QPDF& document, const QPDFObjectHandle& page, const PdfLink& link) {
  QPDFObjectHandle destination = QPDFObjectHandle::newArray();
  // at throws for a page the document does not have, which WriteFinishedPdf turns into a
  // FileError.
  destination.appendItem(document.getAllPages().at(static_cast<std::size_t>(link.Target)));
  destination.appendItem(QPDFObjectHandle::newName("/Fit"));
  QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
  annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
  annotation.replaceKey("/Rect", Rectangle(page, link.Box));
  // Without this entry viewers assume a border one point wide.
  annotation.replaceKey("/Border", Numbers({0, 0, 0}));
  annotation.replaceKey("/Dest", destination);
  return document.makeIndirectObject(annotation);
}

}  // namespace

void AddPdfLinks(QPDF& document, const std::vector<PdfLink>& links) {
  const std::vector<QPDFObjectHandle>& pages = document.getAllPages();
  for (const PdfLink& link : links) {
    QPDFObjectHandle page = pages.at(static_cast<std::size_t>(link.Page));
    // Annotations already there are kept. The handle shares the page's array, so appending through
    // it changes the page.
    if (!page.getKey("/Annots").isArray()) page.replaceKey("/Annots", QPDFObjectHandle::newArray());
    page.getKey("/Annots").appendItem(NewLink(document, page, link));
  }
}

}  // namespace kalvaro
