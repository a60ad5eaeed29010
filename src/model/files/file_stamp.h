#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kalvaro {

// A hash of a file's bytes, taken piece by piece as they are read or written (FNV-1a):
// stable across runs and platforms.
class ContentHash final {
 public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// A file as this program last read or wrote it: what tells whether someone else wrote it
// since (another window, another program, a copy from a colleague).
struct FileStamp {
  std::uintmax_t Size = 0;
  std::filesystem::file_time_type Time;
  std::uint64_t Hash = 0;
};

// The stamp of the file at path now, for bytes just read from it or written to it; nullopt
// when the file cannot be looked at.
std::optional<FileStamp> StampAfter(const std::filesystem::path& path, std::uint64_t hash);

// Whether the file at path holds other bytes than stamp says. Size and time unchanged mean
// unchanged, so that a large library is not read again at every save; a file touched but
// with the same bytes is unchanged. A file that is gone has nothing to lose: unchanged.
bool ChangedSince(const std::filesystem::path& path, const FileStamp& stamp);

}  // namespace kalvaro
