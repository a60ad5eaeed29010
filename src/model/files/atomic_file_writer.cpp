#include "model/files/atomic_file_writer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>

#include "model/files/file_bytes.h"
#include "model/files/file_system_ops.h"
#include "model/files/temporary_files.h"
#include "model/files/write_protection.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {
namespace {

using NativeString = std::filesystem::path::string_type;

constexpr std::size_t kRandomDigits = 12;
constexpr std::size_t kMaxNameLength = 255;  // bytes on POSIX systems, UTF-16 units on Windows

template <class Char>
std::basic_string<Char> HexDigits(std::uint64_t value, std::size_t count) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::basic_string<Char> digits;
  for (std::size_t i = 0; i < count; ++i, value >>= 4)
    digits += static_cast<Char>(kDigits[value & 0xF]);
  return digits;
}

// One generator per thread: writers run in parallel when a library is exported.
NativeString RandomTail() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  return HexDigits<NativeString::value_type>(generator(), kRandomDigits);
}

// Stable across runs, unlike std::hash, so that a later run finds an earlier run's leftovers.
std::uint64_t NameHash(const NativeString& name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (auto unit : name) {
    hash ^= static_cast<std::uint64_t>(unit);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

NativeString Native(std::string_view ascii) {
  return NativeString(ascii.begin(), ascii.end());
}

bool IsHexTail(const NativeString& name, std::size_t from) {
  if (name.size() != from + kRandomDigits) return false;
  for (std::size_t i = from; i < name.size(); ++i) {
    const auto unit = name[i];
    if (!((unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f'))) return false;
  }
  return true;
}

void KeepPermissions(const std::filesystem::path& target, const std::filesystem::path& copy) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
  if (!error && std::filesystem::is_regular_file(status))
    std::filesystem::permissions(copy, status.permissions(), error);
}

std::atomic<bool> writeProtectedReplaced{true};

void RefuseWriteProtectedTarget(const std::filesystem::path& target) {
  if (writeProtectedReplaced.load() || !IsWriteProtected(target)) return;
  throw FileError(PathToUtf8(target),
                  "is write-protected and was not replaced (--force replaces it)");
}

// A device, named pipe, socket or folder at the target, or behind a link there, is never
// replaced by a file: the rename would succeed for a user allowed to write its folder (root
// over /dev/null), and the thing named is not a file to be written. A link to a file, or to
// nothing, is replaced like any file.
void RefuseSpecialTarget(const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::file_type type = std::filesystem::symlink_status(target, error).type();
  if (type == std::filesystem::file_type::symlink)
    type = std::filesystem::status(target, error).type();
  using std::filesystem::file_type;
  if (error || type == file_type::regular || type == file_type::not_found ||
      type == file_type::none)
    return;
  throw FileError(PathToUtf8(target), std::string("cannot be written: it is ") +
                                          SpecialFileKind(type) +
                                          ", not a file; nothing was written");
}

}  // namespace

// ".lib.mtr.kalvaro-" names the target for whoever finds a leftover; a name too long for
// that gets a fixed-size prefix made from it instead.
NativeString TemporaryPrefix(const std::filesystem::path& targetName) {
  const NativeString name = targetName.filename().native();
  NativeString prefix = Native(".") + name + Native(".kalvaro-");
  if (prefix.size() + kRandomDigits <= kMaxNameLength) return prefix;
  return Native(".kalvaro-") + HexDigits<NativeString::value_type>(NameHash(name), 16) +
         Native("-");
}

// The new file is created exclusively under a name of its own, so that no other file, and
// no link planted there, is ever opened in its place.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, WriteOptions options)
    : target_(std::move(target)), options_(options) {
  RefuseSpecialTarget(target_);
  RefuseWriteProtectedTarget(target_);
  constexpr int kTries = 100;
  const NativeString prefix = TemporaryPrefix(target_);
  std::error_code error;
  for (int i = 0; i < kTries; ++i) {
    temporary_ = target_.parent_path() / (prefix + RandomTail());
    file_ = FileSystem().CreateNew(temporary_, error);
    if (file_ != nullptr) {
      registration_ = TemporaryFiles::Register(temporary_);
      return;
    }
    if (error != std::errc::file_exists) break;
  }
  temporary_.clear();
  throw FileError(PathToUtf8(target_), "cannot be written: " + ReasonOf(error));
}

AtomicFileWriter::~AtomicFileWriter() {
  Discard();
}

// Closes and removes the hidden file; the first failure is what the user is told about.
void AtomicFileWriter::Discard() {
  if (file_ != nullptr) FileSystem().Close(file_);
  file_ = nullptr;
  if (!temporary_.empty()) FileSystem().Remove(temporary_);
  temporary_.clear();
  TemporaryFiles::Unregister(registration_);
  registration_ = -1;
}

void AtomicFileWriter::Fail(const std::error_code& error) {
  Discard();
  throw FileError(PathToUtf8(target_), "cannot be written: " + ReasonOf(error));
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (file_ == nullptr) {
    throw FileError(PathToUtf8(target_),
                    "cannot be written: the writer was already committed or has failed");
  }
  if (std::error_code error = FileSystem().Write(file_, bytes)) Fail(error);
}

void AtomicFileWriter::Commit() {
  if (file_ == nullptr) {
    throw FileError(PathToUtf8(target_),
                    "cannot be written: the writer was already committed or has failed");
  }
  FileSystemOps& ops = FileSystem();
  if (std::error_code error = ops.Flush(file_)) Fail(error);
  if (options_.durability == Durability::Synced) {
    if (std::error_code error = ops.Sync(file_)) Fail(error);
  }
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::error_code error = ops.Close(file)) Fail(error);
  KeepPermissions(target_, temporary_);
  if (std::error_code error = ops.Rename(temporary_, target_)) Fail(error);
  temporary_.clear();
  TemporaryFiles::Unregister(registration_);
  registration_ = -1;
  if (options_.removeLeftovers) RemoveLeftovers(target_.parent_path(), {target_.filename()});
}

void SetWriteProtectedReplaced(bool replaced) {
  writeProtectedReplaced.store(replaced);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         WriteOptions options) {
  AtomicFileWriter writer(target, options);
  writer.Write(bytes);
  writer.Commit();
}

void RemoveLeftovers(const std::filesystem::path& folder,
                     const std::vector<std::filesystem::path>& targetNames) {
  std::unordered_set<NativeString> prefixes;
  std::size_t shortest = NativeString::npos;
  for (const std::filesystem::path& name : targetNames) {
    NativeString prefix = TemporaryPrefix(name);
    shortest = std::min(shortest, prefix.size());
    prefixes.insert(std::move(prefix));
  }
  if (prefixes.empty()) return;
  std::error_code error;
  const std::filesystem::path base = folder.empty() ? std::filesystem::path(".") : folder;
  for (std::filesystem::directory_iterator it(base, error), end; !error && it != end;
       it.increment(error)) {
    const NativeString name = it->path().filename().native();
    if (name.size() < shortest + kRandomDigits || name[0] != '.') continue;
    const std::size_t head = name.size() - kRandomDigits;
    std::error_code statusError;
    if (IsHexTail(name, head) && prefixes.contains(name.substr(0, head)) &&
        it->symlink_status(statusError).type() == std::filesystem::file_type::regular) {
      FileSystem().Remove(it->path());
    }
  }
}

}  // namespace kalvaro
