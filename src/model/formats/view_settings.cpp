/*
 * Turns a ViewSettings into nine lines of text and back. Both directions and the name table share
 * one fixed order, so a line's position alone says which setting it holds. Reading checks the
 * number of lines first, then parses them one by one; a number that does not parse is reported
 * with a place built from the name table.
 */
#include "model/formats/view_settings.h"

#include <array>
#include <string_view>

#include "model/text/errors.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

constexpr std::size_t kLineCount = 9;

std::string LinePlace(std::size_t index) {
  return "line " + std::to_string(index + 1) + " (" + SettingsLineName(index) + ")";
}

std::int32_t IntegerLine(const std::vector<std::string>& lines, std::size_t index) {
  // The place goes in as a callable, so its text is not built up front for a line that parses.
  return StrToInt(lines[index], [&] { return LinePlace(index); });
}

// A stored switch is on only when it is exactly "1": "01" or " 1" are off.
bool SwitchLine(const std::vector<std::string>& lines, std::size_t index) {
  return lines[index] == "1";
}

const char* SwitchText(bool on) {
  return on ? "1" : "0";
}

}  // namespace

const char* SettingsLineName(std::size_t index) {
  static constexpr std::array<const char*, kLineCount> kLineNames = {
      "SheetColor", "WireColor",     "Zoom",      "AloneColor",      "show grid",
      "grid lines", "single colour", "sub block", "sub-block method"};
  return index < kLineNames.size() ? kLineNames[index] : "ignored";
}

std::vector<std::string> SettingsLines(const ViewSettings& settings) {
  return {std::to_string(settings.SheetColor),
          std::to_string(settings.WireColor),
          std::to_string(settings.Zoom),
          std::to_string(settings.AloneColor),
          SwitchText(settings.ShowGrid),
          SwitchText(settings.ShowGridLines),
          SwitchText(settings.AloneMode),
          SwitchText(settings.ShowBlockSymbol),
          std::to_string(static_cast<int>(settings.Method))};
}

ViewSettings ApplySettingsLines(const std::vector<std::string>& lines,
                                const ViewSettings& current) {
  if (lines.size() < kLineCount) {
    throw FormatError(
        "", LinePlace(lines.size()),
        "missing: the settings hold " + std::to_string(lines.size()) + " lines, not nine");
  }
  // Everything is read into a copy, so a bad line leaves the caller's settings as they were.
  ViewSettings settings = current;
  settings.SheetColor = IntegerLine(lines, 0);
  settings.WireColor = IntegerLine(lines, 1);
  settings.Zoom = IntegerLine(lines, 2);
  settings.AloneColor = IntegerLine(lines, 3);
  settings.ShowGrid = SwitchLine(lines, 4);
  settings.ShowGridLines = SwitchLine(lines, 5);
  settings.AloneMode = SwitchLine(lines, 6);
  settings.ShowBlockSymbol = SwitchLine(lines, 7);
  const std::int32_t method = IntegerLine(lines, 8);
  // The range is checked before the cast, so a stored 0 or 7 cannot become a BlockSymbolMethod
  // outside the enum.
  if (method >= 1 && method <= 3) settings.Method = static_cast<BlockSymbolMethod>(method);
  return settings;
}

}  // namespace kalvaro
