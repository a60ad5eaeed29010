#pragma once

#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/page_state.h"
#include "drawing/pin_symbols.h"
#include "model/formats/structure_rows.h"

class QImage;

namespace kalvaro {

struct ModelRecord;

// The reports on the model on show, as data the report windows fill their tables from.
// Texts are the files' Windows-1252 bytes; the windows decode them.

// One row of a key/value list.
struct ReportRow {
  std::string Key;
  std::string Value;
  friend bool operator==(const ReportRow&, const ReportRow&) = default;
};

// One entry of the parts or ports list and the page description its picture is drawn from.
struct UseItem {
  std::string Name;
  std::string SymbolLine;
  friend bool operator==(const UseItem&, const UseItem&) = default;
};

// The used models of a model, numbered "1" ... "n"; a model that uses none gives one empty
// row, so that the list never shows up without a row.
std::vector<ReportRow> ModelUsesRows(const ModelRecord& model);

// The structure by gates rows of a model, one per part.
std::vector<StructureRow> ModelStructureRows(const ModelRecord& model);

// "Data", "Bed", "In" or "Out" for the port kind codes -14 ... -10; any other code gives
// fallback, so that a caller keeps the text it had.
std::string PortKindName(std::int32_t code, const std::string& fallback = {});

// The distinct symbols of the page's parts (kind code above 0), in the order they first
// appear, named by the text before the symbol line's first ",". Equal lines are one item
// even when their parts are many.
std::vector<UseItem> PartsUses(const PageData& page);

// Every port component of the page (kind code -14 ... -10), in order, named by its kind and
// its first value text: "In[A0]". Ports sharing a symbol stay separate items.
std::vector<UseItem> PortsUses(const PageData& page);

// The width and height (description units) in the header of a symbol line: fields 2 and 3
// of its first record. FormatError when either is not an integer.
QSize SymbolLineSize(const std::string& symbolLine);

// The zoom that fits a symbol of width x height units into a picture less a 15-pixel margin,
// never below 5. FormatError when the width or height is 0.
std::int32_t PartPictureZoom(QSize pictureSize, std::int32_t width, std::int32_t height);

// Draws a symbol line into a part picture: white with a one-pixel money-green border, the
// symbol at (8, 8) at the fitting zoom, all in the picture's logical pixels (a picture with a
// device pixel ratio gets that many device pixels to each). The symbol is parsed before
// anything is painted, so a line that fails (FormatError) leaves the picture as it was.
void PaintPartPicture(QImage& picture, const std::string& symbolLine,
                      const RenderSettings& settings);

// The money green of the part picture's border and frame, as 0xRRGGBB.
inline constexpr std::uint32_t kMoneyGreen = 0xC0DCC0;

}  // namespace kalvaro
