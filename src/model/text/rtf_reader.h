#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {

struct RtfColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const RtfColor&, const RtfColor&) = default;
};

// A stretch of text in one character format. Text is UTF-8; a line break inside the
// paragraph is "\n" and a tab "\t".
struct RtfRun {
  std::string Text;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = 24;            // the font size in half points, as the file gives it
  std::optional<RtfColor> Color;  // nothing: the reader's own text colour

  double PointSize() const { return HalfPoints / 2.0; }
  friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

struct RtfParagraph {
  std::vector<RtfRun> Runs;  // neighbouring runs never share a format
  std::string PlainText() const;
  friend bool operator==(const RtfParagraph&, const RtfParagraph&) = default;
};

struct RtfDocument {
  std::vector<RtfParagraph> Paragraphs;
  friend bool operator==(const RtfDocument&, const RtfDocument&) = default;
};

inline constexpr int kRtfMaxGroupDepth = 200;
inline constexpr int kRtfMaxColors = 1000;

// Reads the character formatting of a rich-text page: paragraphs, bold, italic, underline,
// font size and colour. Text bytes and \'hh escapes are Windows-1252; \uN takes its Unicode
// character and skips its fallback. Destinations other than the colour table (fonts, style
// sheet, pictures, \* groups) are passed over. A file that does not start with "{\rtf", ends
// inside a group, nests groups deeper than kRtfMaxGroupDepth or holds a malformed control
// word gives FormatError naming `source` and the byte offset.
RtfDocument ReadRtf(std::string_view bytes, const std::string& source);

}  // namespace kalvaro
