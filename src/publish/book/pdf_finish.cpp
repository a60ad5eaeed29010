#include "publish/book/pdf_finish.h"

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

}  // namespace

void WriteFinishedPdf(const std::string& path, std::string_view pdf, const PdfFinish& finish) {
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile(path.c_str(), pdf.data(), pdf.size());
    AddPdfOutline(document, finish.Outline);
    AddPdfLinks(document, finish.Links);
    if (!finish.Language.empty())
      document.getRoot().replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(finish.Language));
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
    throw FileError(path, std::string("the outline and links cannot be added: ") + error.what());
  }
}

}  // namespace kalvaro
