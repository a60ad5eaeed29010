#include "library/file_io.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/errors.h"

namespace kalvaro {
namespace {

std::string SystemReason() {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("input/output error");
}

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes;
  ReadWholeFileInto(path, bytes);
  return bytes;
}

void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(path.string(), "cannot be opened: " + SystemReason());
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  bytes.resize(error ? 0 : static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
    throw FileError(path.string(), "cannot be read whole");
  }
  // A file that grew since its size was taken is read to its end.
  char more[4096];
  while (in.read(more, sizeof more) || in.gcount() > 0) {
    bytes.append(more, static_cast<std::size_t>(in.gcount()));
  }
}

struct TAtomicFileWriter::TState {
  QSaveFile file;
};

TAtomicFileWriter::TAtomicFileWriter(const std::filesystem::path& path)
    : path_(path), state_(std::make_unique<TState>()) {
  state_->file.setFileName(ToQString(path));
  if (!state_->file.open(QIODevice::WriteOnly)) {
    throw FileError(path.string(),
                    "cannot be written: " + state_->file.errorString().toStdString());
  }
}

// An uncommitted QSaveFile removes its temporary file and leaves the target alone.
TAtomicFileWriter::~TAtomicFileWriter() = default;

void TAtomicFileWriter::Write(std::string_view bytes) {
  const auto size = static_cast<qint64>(bytes.size());
  if (state_->file.write(bytes.data(), size) != size) {
    throw FileError(path_.string(),
                    "cannot be written: " + state_->file.errorString().toStdString());
  }
}

void TAtomicFileWriter::Commit() {
  if (!state_->file.commit()) {
    throw FileError(path_.string(),
                    "cannot be written: " + state_->file.errorString().toStdString());
  }
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  TAtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError(path.string(), "cannot be written: " + SystemReason());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw FileError(path.string(), "cannot be written: " + SystemReason());
}

}  // namespace kalvaro
