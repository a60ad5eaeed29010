/*
 * Turns typed drawing calls into the comma-separated records of a symbol description. Each element
 * function writes a type number with its attributes as one record and its points as a second. A
 * SymbolSpec collects these pairs in call order, remembers the outer end of each pin for PinPoint,
 * and joins everything in Description. Nothing is escaped, so a pin name or text must contain no
 * comma or semicolon.
 */
#include "symbols.h"

#include <stdexcept>
#include <utility>

namespace kalvaro::demo {
namespace {

std::string Num(int value) {
  return std::to_string(value);
}
std::string Flag(bool value) {
  return value ? "1" : "0";
}

std::string Points(const std::vector<Pt>& points) {
  std::string text;
  for (const Pt& point : points) {
    if (!text.empty()) text += ",";
    text += Num(point.X) + "," + Num(point.Y);
  }
  return text;
}

// The styles are written as their enum values, so the order of FillPattern and Wire is part of the
// format: Flat writes 0 for Solid and 5 for None.
std::string PaintFields(const PaintSpec& paint) {
  return Num(paint.Fill) + "," + Num(paint.Line) + "," + Num(static_cast<int>(paint.FillStyle)) +
         "," + Num(static_cast<int>(paint.LineStyle));
}

std::string Pair(const std::string& attributes, const std::string& coordinates) {
  return attributes + ";" + coordinates + ";";
}

}  // namespace

PaintSpec Flat(std::int32_t fill) {
  return {fill, fill, FillPattern::Solid, Wire::None};
}

std::string Rectangle(Pt a, Pt b, const PaintSpec& paint) {
  return Pair("1," + PaintFields(paint), Points({a, b}));
}

std::string Ellipse(Pt a, Pt b, const PaintSpec& paint) {
  return Pair("2," + PaintFields(paint), Points({a, b}));
}

std::string Polygon(const std::vector<Pt>& points, const PaintSpec& paint) {
  // The record holds the index of the last point, not the number of points, so a triangle writes
  // 2.
  const int last = static_cast<int>(points.size()) - 1;
  return Pair("3," + PaintFields(paint) + "," + Num(last), Points(points));
}

std::string Polyline(const std::vector<Pt>& points, std::int32_t colour, Wire style) {
  const int last = static_cast<int>(points.size()) - 1;
  const PaintSpec paint{kWhite, colour, FillPattern::Clear, style};
  return Pair("6," + PaintFields(paint) + "," + Num(last), Points(points));
}

std::string Arc(Pt a, Pt b, Pt start, Pt end, std::int32_t colour) {
  const PaintSpec paint{kWhite, colour, FillPattern::Clear, Wire::Solid};
  return Pair("4," + PaintFields(paint), Points({a, b, start, end}));
}

std::string Text(Pt corner, const std::string& text, int size, std::int32_t sheetColour,
                 std::int32_t pictureColour) {
  // The record wants the picture colour before the sheet colour, the reverse of the parameter
  // order. The corner is given twice to fill the two points of the coordinate record.
  return Pair("5," + Num(pictureColour) + "," + Num(sheetColour) + "," + Num(size) + ",0,Arial," +
                  text + ",0,0,0",
              Points({corner, corner}));
}

std::string Text(Pt corner, const std::string& text, int size, std::int32_t colour) {
  return Text(corner, text, size, colour, colour);
}

std::string Pin(Pt outer, Pt inner, const PinSpec& pin) {
  const int type = static_cast<int>(pin.Type);
  std::string attributes = "7," + pin.Name + "," + pin.Number + "," + Num(type) + "," +
                           Flag(pin.Port) + "," + Flag(pin.Inverted) + "," + Flag(pin.Clock) + "," +
                           Flag(pin.ShowName) + "," + Flag(pin.ShowNumber) + "," + Flag(pin.Bar);
  // The bus types start at 4, and their records carry two more fields. The hex display's pin D
  // becomes "7,D,0,4,0,0,0,0,0,0,0,3;0,15,5,15;".
  if (type >= 4) attributes += "," + Num(pin.First) + "," + Num(pin.Last);
  return Pair(attributes, Points({outer, inner}));
}

std::string PinLabel(Pt from, Pt to, const std::string& text, const LabelStyle& style) {
  return Pair("9," + text + ",Arial," + Num(style.Size) + "," + Num(style.Weight) + "," +
                  Num(style.Colour) + "," + Flag(style.Italic) + "," + Flag(style.Underline) + "," +
                  Flag(style.StrikeOut),
              Points({from, to}));
}

SymbolSpec::SymbolSpec(std::string name, int width, int height)
    : Name_(std::move(name)), Width_(width), Height_(height) {}

SymbolSpec& SymbolSpec::Skipped(std::string first, std::string second) {
  First_ = std::move(first);
  Second_ = std::move(second);
  return *this;
}

SymbolSpec& SymbolSpec::Add(std::string elementPair) {
  Elements_.push_back(std::move(elementPair));
  return *this;
}

SymbolSpec& SymbolSpec::AddPin(Pt outer, Pt inner, const PinSpec& pin, std::string key) {
  if (key.empty()) key = pin.Name;
  // The key is checked before anything else is stored, so a duplicate throws and leaves the symbol
  // as it was.
  if (!Pins_.emplace(key, outer).second)
    throw std::invalid_argument(Name_ + " has two pins named " + key);
  PinNames_.push_back(key);
  return Add(Pin(outer, inner, pin));
}

Pt SymbolSpec::PinPoint(const std::string& pinName) const {
  auto found = Pins_.find(pinName);
  if (found == Pins_.end()) throw std::out_of_range(Name_ + " has no pin " + pinName);
  return found->second;
}

std::string SymbolSpec::Description() const {
  // The element count is taken at the time of the call, so add all elements first. Elements brings
  // its own closing ";".
  return Name_ + "," + Num(Count()) + "," + Num(Width_) + "," + Num(Height_) +
         ",15,20,45,5,115,200,0,0,0;" + First_ + ";" + Second_ + ";" + Elements();
}

std::string SymbolSpec::Elements() const {
  std::string text;
  for (const std::string& pair : Elements_)
    text += pair;
  return text;
}

std::string BlockTextsRecord(const std::vector<std::string>& texts) {
  // The texts come first, then a 1 for each of them: "a" and "b" give "601,1,2,a,b,1,1,0".
  std::string record = "601,1," + Num(static_cast<int>(texts.size()));
  for (const std::string& text : texts)
    record += "," + text;
  for (std::size_t i = 0; i < texts.size(); ++i)
    record += ",1";
  return record + ",0";
}

std::string BlockPositionsRecord(int textCount) {
  std::string record;
  // Each text sits 5 units below the one before. Two texts give "-5,0,-5,5,0,0", and none gives
  // "0,0"; textCount should match the list passed to BlockTextsRecord.
  for (int i = 0; i < textCount; ++i)
    record += "-5," + Num(5 * i) + ",";
  return record + "0,0";
}

std::string OuterBlockBox(Pt a, Pt b) {
  // The fill is solid, so this box has to be added before the inner one to stay behind it.
  return Rectangle(a, b, {16775679, kBlack, FillPattern::Solid, Wire::Solid});
}

std::string InnerBlockBox(Pt a, Pt b) {
  return Rectangle(a, b, {16371652, 1792, FillPattern::Solid, Wire::Solid});
}

}  // namespace kalvaro::demo
