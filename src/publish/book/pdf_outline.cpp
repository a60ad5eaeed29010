#include "publish/book/pdf_outline.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

#include "model/files/atomic_file_writer.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {
namespace {

// Hands qpdf's output to the atomic writer as it comes, so the document is never held twice;
// qpdf writes a few bytes at a time, the file gets them in large pieces. qpdf may finish the
// pipeline from a destructor, so a failure is kept, not thrown, and thrown by Check.
class AtomicPipeline final : public Pipeline {
 public:
  explicit AtomicPipeline(AtomicFileWriter& file) : Pipeline("book file", nullptr), file_(file) {
    pending_.reserve(kPiece);
  }
  void write(unsigned char const* data, size_t length) override {
    if (failure_) return;
    pending_.append(reinterpret_cast<const char*>(data), length);
    if (pending_.size() >= kPiece) Flush();
  }
  void finish() override { Flush(); }
  void Check() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Flush() {
    if (failure_ || pending_.empty()) return;
    try {
      file_.Write(pending_);
    } catch (...) {
      failure_ = std::current_exception();
    }
    pending_.clear();
  }

  static constexpr std::size_t kPiece = 1 << 20;
  AtomicFileWriter& file_;
  std::string pending_;
  std::exception_ptr failure_;
};

// The items after index that lie under it.
int Descendants(const std::vector<OutlineItem>& items, std::size_t index) {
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

void AddOutline(QPDF& document, const std::vector<OutlineItem>& items) {
  if (items.empty()) return;
  QPDFObjectHandle outlines = QPDFObjectHandle::newDictionary();
  outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
  outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
  outlines = document.makeIndirectObject(outlines);
  // The open item of each depth above the current one.
  std::vector<QPDFObjectHandle> parents{outlines};
  for (std::size_t i = 0; i < items.size(); ++i) {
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

}  // namespace

void WritePdfWithOutline(const std::string& path, std::string_view pdf,
                         const std::vector<OutlineItem>& items) {
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile(path.c_str(), pdf.data(), pdf.size());
    AddOutline(document, items);
    AtomicFileWriter file(PathFromUtf8(path));
    AtomicPipeline pipeline(file);
    QPDFWriter writer(document);
    writer.setOutputPipeline(&pipeline);
    // The page streams Qt compressed are copied as they are.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
    pipeline.Check();
    file.Commit();
  } catch (const Error&) {
    throw;
  } catch (const std::exception& error) {
    throw FileError(path, std::string("the outline cannot be added: ") + error.what());
  }
}

}  // namespace kalvaro
