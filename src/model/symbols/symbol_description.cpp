/*
 * Turns the text of a symbol description into elements in two steps. FillRecordList cuts the text
 * into records at the semicolons; ParseDescription then reads the header and one pair of records
 * per element, attributes and coordinates, and scales the coordinates to the zoom. The first must
 * run before the second, but the records stay, so another zoom needs only a new parse. Bad numbers
 * and counts end in a FormatError that names the record and field.
 */
#include "model/symbols/symbol_description.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "model/symbols/units.h"
#include "model/text/errors.h"
#include "model/text/field_lists.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

// A polygon's points all come from one coordinate record: 801 fields hold at most 400 points.
constexpr std::int32_t kMaxLastPoint =
    static_cast<std::int32_t>(SymbolDescription::kFieldSlots / 2) - 1;

// A code without a kind, such as 8, gives None: the element keeps its place in the list, but no
// fields beyond the code are read for it.
ElementKind KindOfTypeCode(std::int32_t code) {
  switch (code) {
    case 1:
      return ElementKind::Rectangle;
    case 2:
      return ElementKind::Ellipse;
    case 3:
      return ElementKind::Polygon;
    case 4:
      return ElementKind::Arc;
    case 5:
      return ElementKind::Text;
    case 6:
      return ElementKind::Polyline;
    case 7:
      return ElementKind::Pin;
    case 9:
      return ElementKind::PinLabel;
    default:
      return ElementKind::None;
  }
}

// Turns the record list into elements. The two field tables live as long as one parse: a
// record shorter than its kind needs reads the fields the previous record of the same table
// left behind, which stored descriptions may rely on.
class SymbolDescriptionParser {
 public:
  // Both tables get their full number of slots at once, so the fixed field numbers used below
  // exist even when a record is short.
  SymbolDescriptionParser(SymbolDescription& target, std::int32_t zoom)
      : d_(target),
        zoom_(zoom),
        attributes_(SymbolDescription::kFieldSlots),
        coordinates_(SymbolDescription::kFieldSlots) {}

  void Run() {
    ReadHeader();
    for (std::size_t i = 0; i < d_.Elements.size(); ++i)
      ReadElement(i);
  }

 private:
  // Header and Attributes read the same table; they are told apart only so that an error names the
  // right record.
  enum class HeaderTable { Header, Attributes, Coordinates };

  // Element 0 has records 3 and 4, element 2 has records 7 and 8, the same numbering ReadElement
  // uses.
  std::string Place(HeaderTable table, std::size_t field) const {
    std::string place;
    switch (table) {
      case HeaderTable::Header:
        place = "record 0 (header)";
        break;
      case HeaderTable::Attributes:
        place = "record " + std::to_string(2 * element_ + 3) + " (attributes of element " +
                std::to_string(element_) + ")";
        break;
      case HeaderTable::Coordinates:
        place = "record " + std::to_string(2 * element_ + 4) + " (coordinates of element " +
                std::to_string(element_) + ")";
        break;
    }
    return place + ", field " + std::to_string(field);
  }

  // The file name is left empty because the parser knows only the records, not where they came
  // from.
  [[noreturn]] void Fail(HeaderTable table, std::size_t field, const std::string& problem) const {
    throw FormatError("", Place(table, field), problem);
  }

  const std::vector<std::string>& Table(HeaderTable table) const {
    return table == HeaderTable::Coordinates ? coordinates_ : attributes_;
  }

  std::int32_t Int(HeaderTable table, std::size_t field) const {
    return StrToInt(Table(table)[field], [&] { return Place(table, field); });
  }
  std::int32_t A(std::size_t field) const { return Int(HeaderTable::Attributes, field); }

  bool BoolA(std::size_t field) const {
    return StrToBool(attributes_[field], [&] { return Place(HeaderTable::Attributes, field); });
  }

  std::int32_t ScaledB(std::size_t field) const {
    std::int32_t value = Int(HeaderTable::Coordinates, field);
    // Scaling gives no value when the result does not fit, which is reported with the unscaled
    // coordinate and the zoom.
    if (auto scaled = TryScale(value, zoom_)) return *scaled;
    Fail(HeaderTable::Coordinates, field,
         "coordinate " + std::to_string(value) + " at zoom " + std::to_string(zoom_) +
             " is out of range");
  }

  // Point k is made of coordinate fields 2k and 2k + 1.
  PixelPoint PointB(std::size_t k) const { return {ScaledB(2 * k), ScaledB(2 * k + 1)}; }

  void ReadHeader() {
    // The header is split into the attribute table, so a short attribute record of the first
    // element finds header fields in the slots it does not fill.
    std::span<std::string> header(attributes_);
    SplitFields(d_.Records.empty() ? std::string_view() : d_.Records[0], header);
    d_.SymbolName = header[0];
    std::int32_t count = Int(HeaderTable::Header, 1);
    // -1 is written for a symbol without elements, as 0 is.
    if (count < -1)
      Fail(HeaderTable::Header, 1, "element count " + std::to_string(count) + " is below -1");
    // Checked before the element list grows, so an absurd count never allocates.
    std::int64_t needed = 2 * std::int64_t{count} + 3;
    // Two elements need 7 records: the header, records 1 and 2, which are not read here, and two
    // pairs, 3 to 6. A count of -1 needs the header alone, while 0 still needs three records.
    if (static_cast<std::int64_t>(d_.Records.size()) < needed)
      Fail(HeaderTable::Header, 1,
           "the description announces " + std::to_string(count) + " elements but holds only " +
               std::to_string(d_.Records.size()) + " records");
    // The count -1 must become 0 before the cast, which would otherwise make it an enormous size.
    d_.Elements.resize(static_cast<std::size_t>(std::max(count, 0)));
    d_.SymbolWidth = Int(HeaderTable::Header, 2);
    d_.SymbolHeight = Int(HeaderTable::Header, 3);
    d_.DrawZoom = zoom_;
  }

  void ReadElement(std::size_t i) {
    // Set before any field is read, since error places are worked out from it.
    element_ = i;
    SymbolElement& e = d_.Elements[i];
    // The one point of the kinds drawn from their corners; the others size their own.
    e.Points.resize(1);
    const std::size_t record = 2 * i + 3;
    SplitFields(d_.Records[record], attributes_);
    SplitFields(d_.Records[record + 1], coordinates_);
    e.Kind = KindOfTypeCode(A(0));
    switch (e.Kind) {
      case ElementKind::Text:
        return ReadText(e);
      case ElementKind::Rectangle:
      case ElementKind::Ellipse:
        ReadShapeStyle(e);
        return ReadCorners(e);
      case ElementKind::Arc:
        return ReadArc(e);
      case ElementKind::Pin:
        return ReadPin(e);
      case ElementKind::PinLabel:
        return ReadPinLabel(e);
      case ElementKind::Polygon:
      case ElementKind::Polyline:
        return ReadPolyline(e);
      case ElementKind::None:
        return;
    }
  }

  void ReadCorners(SymbolElement& e) const {
    e.Corner1 = PointB(0);
    e.Corner2 = PointB(1);
  }

  void SetTexts(SymbolElement& e, std::size_t first) const {
    e.Texts.resize(2);
    e.Texts[0].assign(attributes_[first]);
    e.Texts[1].assign(attributes_[first + 1]);
  }

  void ReadShapeStyle(SymbolElement& e) const {
    ShapeView shape(e);
    shape.FillColor() = A(1);
    shape.LineColor() = A(2);
    shape.FillStyle() = A(3);
    shape.LineStyle() = A(4);
  }

  void ReadText(SymbolElement& e) const {
    TextView text(e);
    text.PictureColor() = A(1);
    text.SheetColor() = A(2);
    const std::int32_t points = A(3);
    // The product is formed in 64 bits and checked before it is narrowed, so a large point size is
    // reported instead of overflowing.
    e.Slots.Value4 = A(4);  // kept as the text holds it; nothing draws it
    // Text sizes grow in whole steps of the zoom so that they stay readable when small.
    std::int64_t size = std::int64_t{points} * SheetScale(zoom_);
    if (size < std::numeric_limits<std::int32_t>::min() ||
        size > std::numeric_limits<std::int32_t>::max())
      Fail(HeaderTable::Attributes, 3,
           "point size " + std::to_string(points) + " at zoom " + std::to_string(zoom_) +
               " is out of range");
    text.PointSize() = static_cast<std::int32_t>(size);
    SetTexts(e, 5);
    ReadCorners(e);
    // Text elements spell their flags strictly, unlike pins; nothing draws them either.
    e.Slots.Flag1 = attributes_[7] == "1";
    e.Slots.Flag2 = attributes_[8] == "1";
    e.Slots.Flag3 = attributes_[9] == "1";
  }

  // Coordinate fields 0 to 3 are the corners of the arc's box, as for an ellipse; fields 4 to 7 go
  // to points 1 and 2.
  void ReadArc(SymbolElement& e) const {
    ReadShapeStyle(e);
    e.Points.resize(3);
    ReadCorners(e);
    e.Points[1] = PointB(2);
    e.Points[2] = PointB(3);
  }

  void ReadPin(SymbolElement& e) const {
    PinView pin(e);
    e.Points.resize(2);
    SetTexts(e, 1);
    pin.Type() = A(3);
    pin.PortFlag() = A(4);
    pin.InversionCircle() = BoolA(5);
    pin.ClockWedge() = BoolA(6);
    pin.ShowsName() = BoolA(7);
    pin.ShowsNumber() = BoolA(8);
    pin.NameBar() = BoolA(9);
    // Only range pins carry both indexes. The single pins that block symbols write end at field
    // 10, so reading field 11 for them would pick up a value left by an earlier record.
    if (pin.HasBusRange()) {
      pin.FirstBusIndex() = A(10);
      pin.LastBusIndex() = A(11);
    }
    e.Points[0] = PointB(0);
    e.Points[1] = PointB(1);
  }

  void ReadPinLabel(SymbolElement& e) const {
    PinLabelView label(e);
    e.Points.resize(2);
    SetTexts(e, 1);
    // Kept as the record gives it, whereas ReadText multiplies its point size by the sheet scale.
    label.PointSize() = A(3);
    label.Weight() = A(4);
    label.Color() = A(5);
    label.Italic() = BoolA(6);
    label.Underline() = BoolA(7);
    label.StrikeOut() = BoolA(8);
    e.Points[0] = PointB(0);
    e.Points[1] = PointB(1);
  }

  void ReadPolyline(SymbolElement& e) const {
    ReadShapeStyle(e);
    // The field holds the index of the last point, not the number of points: 3 means four points
    // from coordinate fields 0 to 7, and -1 means none. The upper limit keeps the highest field
    // read inside the coordinate table.
    std::int32_t last = A(5);
    if (last < -1 || last > kMaxLastPoint)
      Fail(HeaderTable::Attributes, 5,
           "last point index " + std::to_string(last) + " is outside -1 to " +
               std::to_string(kMaxLastPoint));
    e.Points.resize(static_cast<std::size_t>(std::int64_t{last} + 1));
    for (std::size_t k = 0; k < e.Points.size(); ++k)
      e.Points[k] = PointB(k);
  }

  SymbolDescription& d_;
  std::int32_t zoom_;
  std::size_t element_ = 0;
  std::vector<std::string> attributes_;  // also holds the header, which comes first
  std::vector<std::string> coordinates_;
};

}  // namespace

// There is one record more than there are semicolons, so "a;b;" gives "a", "b" and an empty
// record, and an empty text gives a single empty record.
void SymbolDescription::FillRecordList(std::string_view text) {
  // Records are reassigned in place so that a reparse reuses their buffers.
  std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1;
  Records.resize(count);
  std::size_t start = 0;
  for (std::size_t r = 0; r < count; ++r) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    Records[r].assign(text.substr(start, end - start));
    start = end + 1;
  }
}

// Elements are written in place as they are read, so after an exception the list can hold a mix of
// newly read and earlier or default contents.
void SymbolDescription::ParseDescription(std::int32_t zoom) {
  SymbolDescriptionParser(*this, zoom).Run();
}

}  // namespace kalvaro
