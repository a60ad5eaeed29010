/*
 * Reads numbers and short strings from a span of bytes the reader does not own, so the bytes must
 * outlive it. The number and string reads go through At, which throws when Holds finds the range
 * outside the span, while Tail answers with an empty view instead.
 */
#include "model/text/byte_reader.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace kalvaro {

bool ByteReader::Holds(std::uint64_t offset, std::uint64_t count) const noexcept {
  // Subtracting after the first test avoids the sum offset + count, which could wrap. In a span of
  // 10 bytes, offset 8 leaves 2, so a count of 2 passes and 3 fails.
  return offset <= bytes_.size() && count <= bytes_.size() - offset;
}

const unsigned char* ByteReader::At(std::size_t offset, std::size_t count) const {
  if (!Holds(offset, count)) {
    throw std::out_of_range("read of " + std::to_string(count) + " bytes at " +
                            std::to_string(offset) + " past a span of " +
                            std::to_string(bytes_.size()) + " bytes");
  }
  return reinterpret_cast<const unsigned char*>(bytes_.data()) + offset;
}

// Assembled byte by byte: no alignment needed, and the host's byte order never shows.
std::uint64_t ByteReader::UnsignedLe(std::size_t offset, std::size_t count) const {
  const unsigned char* bytes = At(offset, count);
  std::uint64_t value = 0;
  // The highest byte goes in first: the bytes 34 12 give 0x12, then 0x1234.
  for (std::size_t i = count; i-- > 0;)
    value = (value << 8) | bytes[i];
  return value;
}

std::uint8_t ByteReader::U8(std::size_t offset) const {
  return *At(offset, 1);
}

std::int32_t ByteReader::I32(std::size_t offset) const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(UnsignedLe(offset, 4)));
}

std::int64_t ByteReader::I64(std::size_t offset) const {
  return static_cast<std::int64_t>(UnsignedLe(offset, 8));
}

double ByteReader::F64(std::size_t offset) const {
  return std::bit_cast<double>(UnsignedLe(offset, 8));
}

std::string ByteReader::ShortString(std::size_t offset, std::size_t maxLength) const {
  // The whole field must lie in the span, even when the length byte names fewer characters.
  const unsigned char* field = At(offset, 1 + maxLength);
  const std::size_t length = std::min<std::size_t>(field[0], maxLength);
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

std::string_view ByteReader::Tail(std::size_t offset) const noexcept {
  return offset < bytes_.size() ? bytes_.substr(offset) : std::string_view();
}

}  // namespace kalvaro
