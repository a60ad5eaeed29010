/*
 * Turns a model and its page into the rows and items of the reports, and draws the picture of one
 * symbol. The parts and ports lists carry the whole symbol line in each item, and PaintPartPicture
 * takes such a line: it reads the size from the header, derives the zoom, parses the symbol at
 * that zoom and only then paints. Bad indexes and zero sizes end in a FormatError that says where
 * the fault lies.
 */
#include "library/reports.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <limits>

#include "drawing/element_renderer.h"
#include "model/formats/model_record.h"
#include "model/symbols/symbol_description.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"
#include "model/text/field_lists.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

// Taken once from the whole width and once from the whole height, not from each side.
constexpr std::int32_t kPictureMargin = 15;
constexpr std::int32_t kLowestZoom = 5;
const QPoint kSymbolOrigin(8, 8);

// The index must be below the number of components; only the symbol index is checked. The result
// refers into page.SymbolLines and lasts no longer than that list is left unchanged.
const std::string& SymbolLineOf(const PageData& page, std::size_t index) {
  const PlacedComponent& component = page.Components[index];
  if (component.SymbolIndex < 0 ||
      static_cast<std::size_t>(component.SymbolIndex) >= page.SymbolLines.size())
    throw FormatError("page on show", "component " + std::to_string(index),
                      "SymbolIndex " + std::to_string(component.SymbolIndex) +
                          " names no symbol line (the page has " +
                          std::to_string(page.SymbolLines.size()) + ")");
  return page.SymbolLines[static_cast<std::size_t>(component.SymbolIndex)];
}

std::string SymbolName(const std::string& line) {
  // Without a comma, find gives npos and the whole line is the name.
  return line.substr(0, line.find(','));
}

bool IsPort(std::int32_t code) {
  return code >= -14 && code <= -10;
}

std::int32_t SizeField(const std::array<std::string, 4>& fields, std::size_t index,
                       const char* what) {
  return StrToInt(fields[index], [&] {
    return "symbol header, field " + std::to_string(index) + " (" + what + ")";
  });
}

}  // namespace

std::vector<ReportRow> ModelUsesRows(const ModelRecord& model) {
  std::vector<ReportRow> rows;
  for (const std::string& name : model.UsedModels)
    rows.push_back({std::to_string(rows.size() + 1), name});
  if (rows.empty()) rows.emplace_back();
  return rows;
}

std::vector<StructureRow> ModelStructureRows(const ModelRecord& model) {
  return StructureByGates(model.Parts);
}

std::string PortKindName(std::int32_t code, const std::string& fallback) {
  switch (code) {
    case -14:
    case -13:
      return "Data";
    case -12:
      return "Bed";
    case -11:
      return "In";
    case -10:
      return "Out";
    default:
      return fallback;
  }
}

std::vector<UseItem> PartsUses(const PageData& page) {
  std::vector<UseItem> items;
  const std::size_t count = page.Components.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Tested before the symbol lookup, so a bad SymbolIndex on a component that is not a part does
    // no harm to this list.
    if (page.Components[i].KindCode <= 0) continue;
    const std::string& line = SymbolLineOf(page, i);
    // Compares whole lines, not names: two symbols with one name but different descriptions stay
    // two items.
    bool known = std::any_of(items.begin(), items.end(),
                             [&](const UseItem& item) { return item.SymbolLine == line; });
    if (!known) items.push_back({SymbolName(line), line});
  }
  return items;
}

std::vector<UseItem> PortsUses(const PageData& page) {
  std::vector<UseItem> items;
  const std::size_t count = page.Components.size();
  for (std::size_t i = 0; i < count; ++i) {
    const PlacedComponent& component = page.Components[i];
    if (!IsPort(component.KindCode)) continue;
    // A port without values is shown with empty brackets, as in "In[]".
    std::string value = component.Vars.empty() ? std::string() : component.Vars.front().Text;
    items.push_back({PortKindName(component.KindCode) + "[" + value + "]", SymbolLineOf(page, i)});
  }
  return items;
}

QSize SymbolLineSize(const std::string& symbolLine) {
  SymbolDescription description;
  description.FillRecordList(symbolLine);
  std::array<std::string, 4> fields;
  SplitFields(description.Records.front(), fields);
  return {SizeField(fields, 2, "width"), SizeField(fields, 3, "height")};
}

// The scale is five zoom steps to a pixel per unit. A 115 x 65 picture and a 50 x 20 symbol give
// across = 100 * 5 / 50 = 10 and down = 50 * 5 / 20 = 12.5, rounded up to 13; the smaller, 10, is
// used so that both directions fit.
std::int32_t PartPictureZoom(QSize pictureSize, std::int32_t width, std::int32_t height) {
  if (width == 0 || height == 0)
    throw FormatError("", "symbol header",
                      "the symbol's " + std::string(width == 0 ? "width" : "height") +
                          " is 0, so no zoom fits it into the picture");
  // Worked out in 64 bits, since five times a large picture size can exceed an int.
  const std::int64_t across =
      CeilDiv(std::int64_t{pictureSize.width() - kPictureMargin} * 5, width);
  const std::int64_t down =
      CeilDiv(std::int64_t{pictureSize.height() - kPictureMargin} * 5, height);
  // A picture smaller than the margin gives a figure below the lowest zoom and is raised to it.
  // The cap that follows keeps the cast in range for tiny symbols in huge pictures.
  const std::int64_t zoom = std::max<std::int64_t>(std::min(across, down), kLowestZoom);
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(zoom, std::numeric_limits<std::int32_t>::max()));
}

void PaintPartPicture(QImage& picture, const std::string& symbolLine,
                      const RenderSettings& settings) {
  // A picture with a device pixel ratio is drawn in its logical pixels.
  const QSize logical = picture.deviceIndependentSize().toSize();
  SymbolDescription symbol;
  try {
    // The size has to be known first, because parsing the description needs the zoom.
    const QSize size = SymbolLineSize(symbolLine);
    symbol.FillRecordList(symbolLine);
    symbol.ParseDescription(PartPictureZoom(logical, size.width(), size.height()));
  } catch (const FormatError& error) {
    throw error.In("symbol " + QuoteForMessage(SymbolName(symbolLine)));
  }

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor::fromRgb(kMoneyGreen), 1));
  painter.setBrush(Qt::white);
  // A one-pixel outline covers one pixel more than the rectangle's size, so 1 is taken off to keep
  // the right and bottom edges inside the picture.
  painter.drawRect(0, 0, logical.width() - 1, logical.height() - 1);
  DrawSymbol(painter, symbol, kSymbolOrigin, settings);
}

}  // namespace kalvaro
