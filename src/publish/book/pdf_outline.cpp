/*
 * Turns a flat list of titles, each with a depth and a page, into the linked tree of a PDF
 * outline. AddPdfOutline walks the list once, keeping the chain of open parents, and Append ties
 * each new entry to its parent and to the sibling before it. The list must have parents right
 * before what lies under them.
 */
#include "publish/book/pdf_outline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>

namespace kalvaro {
namespace {

// The items after index that lie under it.
int Descendants(const std::vector<OutlineItem>& items, std::size_t index) {
  // Stops at the first item that is not deeper: for depths 0, 1, 2, 1, 0 the first item has 3 and
  // the second 1.
  int count = 0;
  for (std::size_t i = index + 1; i < items.size() && items[i].Depth > items[index].Depth; ++i)
    ++count;
  return count;
}

void Append(QPDFObjectHandle parent, QPDFObjectHandle child) {
  child.replaceKey("/Parent", parent);
  if (parent.hasKey("/Last")) {
    QPDFObjectHandle last = parent.getKey("/Last");
    last.replaceKey("/Next", child);
    child.replaceKey("/Prev", last);
  } else {
    parent.replaceKey("/First", child);
  }
  parent.replaceKey("/Last", child);
}

QPDFObjectHandle NewItem(QPDF& document, const OutlineItem& item, int descendants) {
  const std::vector<QPDFObjectHandle>& pages = document.getAllPages();
  QPDFObjectHandle destination = QPDFObjectHandle::newArray();
  destination.appendItem(pages.at(static_cast<std::size_t>(item.Page)));
  destination.appendItem(QPDFObjectHandle::newName("/Fit"));
  QPDFObjectHandle entry = QPDFObjectHandle::newDictionary();
  entry.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item.Title));
  entry.replaceKey("/Dest", destination);
  // Open: its items show.
  if (descendants > 0) entry.replaceKey("/Count", QPDFObjectHandle::newInteger(descendants));
  return document.makeIndirectObject(entry);
}

}  // namespace

void AddPdfOutline(QPDF& document, const std::vector<OutlineItem>& items) {
  if (items.empty()) return;
  QPDFObjectHandle outlines = QPDFObjectHandle::newDictionary();
  outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
  // Every item is open, so all of them count as showing.
  outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
  // Made indirect before entries are added, since they refer back to it through /Parent and direct
  // objects cannot form such a loop.
  outlines = document.makeIndirectObject(outlines);
  // The open item of each depth above the current one.
  std::vector<QPDFObjectHandle> parents{outlines};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item lies at most one level below the one before it: depth 3 right after depth 0 becomes
    // 1. Cutting parents to depth + 1 then leaves its parent last.
    const std::size_t depth =
        std::min<std::size_t>(static_cast<std::size_t>(items[i].Depth), parents.size() - 1);
    parents.resize(depth + 1);
    QPDFObjectHandle entry = NewItem(document, items[i], Descendants(items, i));
    Append(parents.back(), entry);
    parents.push_back(entry);
  }
  QPDFObjectHandle root = document.getRoot();
  root.replaceKey("/Outlines", outlines);
  root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

}  // namespace kalvaro
