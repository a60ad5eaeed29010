/*
 * Writes a file through a temporary sibling that is renamed over the target. The constructor
 * creates the sibling, Write() appends to it, and Commit() flushes, closes, copies permissions and
 * renames, in that order. Two members carry the state: file_ is set while bytes can still be
 * written, and temporary_ is non-empty while there is a file to clean up.
 */
#include "model/atomic_file_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "model/errors.h"
#include "model/utf8_path.h"

namespace kalvaro {
namespace {

std::string SystemReason() {
  // Callers zero errno first, so an error left by earlier, unrelated work is not reported; zero
  // here means the call gave no reason.
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("input/output error");
}

std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  // Uses the low 48 bits, four to a digit and lowest first: 0x1A3 gives "3a1000000000".
  std::string suffix;
  for (int i = 0; i < 12; ++i, value >>= 4)
    suffix += kDigits[value & 0xF];
  return suffix;
}

std::FILE* OpenNewFile(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), L"wbx");
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

bool SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  return ::_commit(::_fileno(file)) == 0;
#else
  return ::fsync(::fileno(file)) == 0;
#endif
}

std::filesystem::path SiblingName(const std::filesystem::path& target) {
  std::filesystem::path name(".");
  name += target.filename();
  name += ".kalvaro-" + RandomSuffix();
  // Staying in the target's folder keeps both names on one file system, which the rename needs.
  return target.parent_path() / name;
}

void KeepPermissions(const std::filesystem::path& target, const std::filesystem::path& copy) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
  if (!error && std::filesystem::is_regular_file(status))
    std::filesystem::permissions(copy, status.permissions(), error);
}

}  // namespace

// The new file is created exclusively under a name of its own, so that no other file, and
// no link planted there, is ever opened in its place.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, Durability durability)
    : target_(std::move(target)), durability_(durability) {
  constexpr int kTries = 100;
  for (int i = 0; i < kTries && !file_; ++i) {
    temporary_ = SiblingName(target_);
    errno = 0;
    file_.reset(OpenNewFile(temporary_));
    if (file_) return;
    // Only a name already taken is worth another suffix; other errors end the tries.
    if (errno != EEXIST) break;
  }
  temporary_.clear();
  throw FileError(PathToUtf8(target_), "cannot be written: " + SystemReason());
}

AtomicFileWriter::~AtomicFileWriter() {
  if (temporary_.empty()) return;
  // Closed before the removal, since Windows does not delete a file that is open this way.
  file_.reset();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void AtomicFileWriter::Fail(const std::string& reason) {
  file_.reset();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
  throw FileError(PathToUtf8(target_), "cannot be written: " + reason);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) Fail("the writer was already committed or has failed");
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) Fail(SystemReason());
}

void AtomicFileWriter::Commit() {
  if (!file_) Fail("the writer was already committed or has failed");
  errno = 0;
  const bool flushed = std::fflush(file_.get()) == 0 &&
                       (durability_ == Durability::Cached || SyncToDisk(file_.get()));
  // fclose() ends the stream even when it fails, so release() gives up ownership first and the
  // deleter cannot close it twice.
  const bool closed = std::fclose(file_.release()) == 0;
  if (!flushed || !closed) Fail(SystemReason());
  // Done before the rename, so the target does not appear with the temporary file's permissions.
  KeepPermissions(target_, temporary_);
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) Fail(error.message());
  // The name is no longer this writer's, so the destructor must find nothing to remove.
  temporary_.clear();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability) {
  AtomicFileWriter writer(target, durability);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace kalvaro
