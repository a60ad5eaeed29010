#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvaro {

// Fixed-width little-endian values out of a span of file bytes, whatever the host's byte order
// and whatever the alignment. Readers check sizes and offsets first and report them as format
// faults; the bound check here is the last guard, so its std::out_of_range means a reader
// forgot a check, never a damaged file.
class ByteReader final {
 public:
  explicit ByteReader(std::string_view bytes) noexcept : bytes_(bytes) {}

  std::size_t Size() const noexcept { return bytes_.size(); }
  // Whether count bytes from offset lie inside the span; safe for any two values.
  bool Holds(std::uint64_t offset, std::uint64_t count) const noexcept;

  std::uint8_t U8(std::size_t offset) const;
  std::int32_t I32(std::size_t offset) const;
  std::int64_t I64(std::size_t offset) const;
  double F64(std::size_t offset) const;
  // A short string: one length byte, then room for maxLength characters; a length byte above
  // maxLength yields the first maxLength characters.
  std::string ShortString(std::size_t offset, std::size_t maxLength) const;
  // The bytes from offset to the end of the span; empty when offset lies at or past the end.
  std::string_view Tail(std::size_t offset) const noexcept;

 private:
  const unsigned char* At(std::size_t offset, std::size_t count) const;
  std::uint64_t UnsignedLe(std::size_t offset, std::size_t count) const;

  std::string_view bytes_;
};

}  // namespace kalvaro
