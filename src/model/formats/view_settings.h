#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvaro {

enum class BlockSymbolMethod { Data = 1, Sample = 2, Save = 3 };

// The nine settings a library keeps with its files, with their start values. Colours are
// 0x00BBGGRR words held as signed 32-bit integers.
struct ViewSettings {
  std::int32_t SheetColor = 15793151;  // cream
  std::int32_t WireColor = 16711680;   // pure blue
  std::int32_t Zoom = 5;
  std::int32_t AloneColor = 0;
  bool ShowGrid = true;
  bool ShowGridLines = false;
  bool AloneMode = false;
  bool ShowBlockSymbol = true;
  BlockSymbolMethod Method = BlockSymbolMethod::Save;

  friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// The nine lines as a library stores them: integers in decimal, switches "1" or "0", the
// method as 1 Data, 2 Sample, 3 Save.
std::vector<std::string> SettingsLines(const ViewSettings& settings);

// What line index (from 0) of the settings holds, as messages and reports name it; "ignored"
// for lines after the ninth.
const char* SettingsLineName(std::size_t index);

// Applies nine lines over the current settings: a switch is on only for exactly "1"; a
// method number other than 1, 2 or 3 keeps the current method. Fewer than nine lines, or a
// line 1 to 4 or 9 that is not an integer, throws FormatError naming the line, and then
// nothing has changed.
ViewSettings ApplySettingsLines(const std::vector<std::string>& lines, const ViewSettings& current);

}  // namespace kalvaro
