/*
 * Finds the machine's total memory and the share in use. On Linux /proc/meminfo is tried first and
 * sysinfo is the fallback when that text gives no usable total; other systems give nothing. Both
 * ways check that the total fits in 64 bits as bytes and leave the share to MemoryLoadPercent,
 * which works in any unit as long as both figures use the same one.
 */
#include "library/system_memory.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#if defined(__linux__)
#include <sys/sysinfo.h>
#endif

namespace kalvaro {
namespace {

// The kB figure of one "Name:   1234 kB" line, or nothing.
std::optional<std::uint64_t> MemInfoField(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The length test comes first, so that the character after the name exists. Asking for the
    // colon keeps a longer field name from matching.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ':') {
      continue;
    }
    line.remove_prefix(name.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    std::uint64_t kilobytes = 0;
    // Stops at the first character that is no digit, so "16000 kB" gives 16000. A matching line
    // without a number ends the search with nothing.
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    if (error != std::errc{} || rest == line.data()) return std::nullopt;
    return kilobytes;
  }
  return std::nullopt;
}

std::optional<SystemMemory> FromKilobytes(std::uint64_t totalKb, std::uint64_t availableKb) {
  // Divides the limit instead of multiplying the total, so the test itself cannot overflow. 16000
  // kB with 4000 available gives 16384000 bytes and a load of 75.
  if (totalKb == 0 || totalKb > std::numeric_limits<std::uint64_t>::max() / 1024) {
    return std::nullopt;
  }
  if (availableKb > totalKb) availableKb = totalKb;
  return SystemMemory{totalKb * 1024, MemoryLoadPercent(totalKb, availableKb)};
}

#if defined(__linux__)
std::optional<SystemMemory> FromSysinfo() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0 || info.mem_unit == 0) return std::nullopt;
  const std::uint64_t unit = info.mem_unit;
  const std::uint64_t total = info.totalram;
  // The page cache is not among these figures, so the load tends to come out higher than with
  // MemAvailable.
  const std::uint64_t available = std::uint64_t{info.freeram} + info.bufferram;
  if (total == 0 || total > std::numeric_limits<std::uint64_t>::max() / unit) return std::nullopt;
  return SystemMemory{total * unit, MemoryLoadPercent(total, available)};
}
#endif

}  // namespace

int MemoryLoadPercent(std::uint64_t totalBytes, std::uint64_t availableBytes) {
  if (totalBytes == 0) return 0;
  if (availableBytes > totalBytes) availableBytes = totalBytes;
  // The clamp above keeps this unsigned subtraction from wrapping, and floating point keeps the
  // product with 100 from overflowing. Total 3 with 1 available gives 66.67, plus 0.5, cut to 67.
  const long double used = static_cast<long double>(totalBytes - availableBytes);
  return static_cast<int>(used * 100 / static_cast<long double>(totalBytes) + 0.5L);
}

std::optional<SystemMemory> ParseMemInfo(std::string_view text) {
  const std::optional<std::uint64_t> total = MemInfoField(text, "MemTotal");
  if (!total) return std::nullopt;
  std::optional<std::uint64_t> available = MemInfoField(text, "MemAvailable");
  if (!available) available = MemInfoField(text, "MemFree");
  // With neither figure present, nothing counts as available and the load is 100.
  return FromKilobytes(*total, available.value_or(0));
}

std::optional<SystemMemory> ReadSystemMemory() {
#if defined(__linux__)
  std::ifstream meminfo("/proc/meminfo");
  if (meminfo) {
    const std::string text{std::istreambuf_iterator<char>(meminfo),
                           std::istreambuf_iterator<char>()};
    if (std::optional<SystemMemory> memory = ParseMemInfo(text)) return memory;
  }
  return FromSysinfo();
#else
  return std::nullopt;  // the about box keeps its "0" labels
#endif
}

}  // namespace kalvaro
