#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"

namespace kalvaro {

struct TRtfColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const TRtfColor&, const TRtfColor&) = default;
};

// A stretch of text in one character format. Text is UTF-8; a line break inside the
// paragraph is "\n" and a tab "\t".
struct TRtfRun {
  std::string Text;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = 24;             // the font size in half points, as the file gives it
  std::optional<TRtfColor> Color;  // nothing: the reader's own text colour

  double PointSize() const { return HalfPoints / 2.0; }
  friend bool operator==(const TRtfRun&, const TRtfRun&) = default;
};

struct TRtfParagraph {
  std::vector<TRtfRun> Runs;  // neighbouring runs never share a format
  std::string PlainText() const;
  friend bool operator==(const TRtfParagraph&, const TRtfParagraph&) = default;
};

struct TRtfDocument {
  std::vector<TRtfParagraph> Paragraphs;
  friend bool operator==(const TRtfDocument&, const TRtfDocument&) = default;
};

inline constexpr int kRtfMaxGroupDepth = 200;
inline constexpr int kRtfMaxColors = 1000;

// Reads the character formatting of a rich-text page: paragraphs, bold, italic, underline,
// font size and colour. Text bytes and \'hh escapes are Windows-1252; \uN takes its Unicode
// character and skips its fallback. Destinations other than the colour table (fonts, style
// sheet, pictures, \* groups) are passed over. A file that does not start with "{\rtf", ends
// inside a group, nests groups deeper than kRtfMaxGroupDepth or holds a malformed control
// word gives FormatError naming `source` and the byte offset.
TRtfDocument ReadRtf(std::string_view bytes, const std::string& source);

}  // namespace kalvaro
