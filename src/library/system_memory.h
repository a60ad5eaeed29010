#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvaro {

// The machine's memory as the about box shows it.
struct SystemMemory {
  std::uint64_t TotalPhysicalBytes = 0;
  int MemoryLoad = 0;  // percent of the physical memory in use, 0..100
  friend bool operator==(const SystemMemory&, const SystemMemory&) = default;
};

// Asks the operating system; nothing when it cannot tell (an unknown system, no /proc).
std::optional<SystemMemory> ReadSystemMemory();

// Reads MemTotal and MemAvailable (MemFree on kernels without it) of /proc/meminfo, both
// in kB. Nothing when MemTotal is missing, zero or too large to count in bytes.
std::optional<SystemMemory> ParseMemInfo(std::string_view text);

// The percentage in use, rounded to the nearest whole number and kept within 0..100.
int MemoryLoadPercent(std::uint64_t totalBytes, std::uint64_t availableBytes);

}  // namespace kalvaro
