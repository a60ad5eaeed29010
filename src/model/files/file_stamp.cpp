/*
 * Remembers a file by size, time and hash, and later tells whether other bytes took its place. The
 * hash comes from the caller, who had the bytes in hand. ChangedSince reads the file again only
 * when the size matches but the time does not.
 */
#include "model/files/file_stamp.h"

#include <string>
#include <system_error>

#include "model/files/file_bytes.h"

namespace kalvaro {

void ContentHash::Add(std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast a signed char of 0x80 or more would widen to set the upper 56 bits, and the
    // hash would differ between platforms.
    value_ ^= static_cast<unsigned char>(c);
    value_ *= 0x100000001b3ULL;
  }
}

std::optional<FileStamp> StampAfter(const std::filesystem::path& path, std::uint64_t hash) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return FileStamp{size, time, hash};
}

bool ChangedSince(const std::filesystem::path& path, const FileStamp& stamp) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  if (size != stamp.Size) return true;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
  // A time that cannot be read proves nothing, so the bytes decide.
  if (!error && time == stamp.Time) return false;
  std::string bytes;
  try {
    ReadWholeFileInto(path, bytes);
  } catch (const std::exception&) {
    return true;  // something is there that this program did not write and cannot read
  }
  ContentHash hash;
  hash.Add(bytes);
  return hash.Value() != stamp.Hash;
}

}  // namespace kalvaro
