/*
 * Converts paths to and from UTF-8 and writes files either through QSaveFile or through a plain
 * stream. An AtomicFileWriter opens its file on construction, takes the pieces in order and puts
 * them in place at the commit. Failures of both ways leave as FileError, with the reason taken
 * from Qt or from errno.
 */
#include "library/file_io.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/errors.h"

namespace kalvaro {
namespace {

// A stream can fail without setting errno, hence the general text for 0.
std::string SystemReason() {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("input/output error");
}

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // The char8_t string makes the path take the bytes as UTF-8; a plain std::string would be read
  // in the platform's native narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

struct AtomicFileWriter::State {
  QSaveFile file;
};

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path)
    : path_(path), state_(std::make_unique<State>()) {
  state_->file.setFileName(ToQString(path));
  if (!state_->file.open(QIODevice::WriteOnly)) {
    throw FileError(path.string(),
                    "cannot be written: " + state_->file.errorString().toStdString());
  }
}

// An uncommitted QSaveFile removes its temporary file and leaves the target alone.
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Write(std::string_view bytes) {
  const auto size = static_cast<qint64>(bytes.size());
  // The call returns the number of bytes taken, or -1, so a short count is a failure too.
  if (state_->file.write(bytes.data(), size) != size) {
    throw FileError(path_.string(),
                    "cannot be written: " + state_->file.errorString().toStdString());
  }
}

void AtomicFileWriter::Commit() {
  // An earlier write error also makes the commit fail, and the target then stays as it was.
  if (!state_->file.commit()) {
    throw FileError(path_.string(),
                    "cannot be written: " + state_->file.errorString().toStdString());
  }
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  // Cleared so that SystemReason cannot report an older, unrelated failure.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError(path.string(), "cannot be written: " + SystemReason());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only here; the old content is
  // already gone by then, since opening truncated it.
  out.close();
  if (!out) throw FileError(path.string(), "cannot be written: " + SystemReason());
}

}  // namespace kalvaro
