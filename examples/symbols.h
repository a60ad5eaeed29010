#pragma once

// Symbol descriptions for the demo library, written the way the models' own editor writes
// them: a header record, two records the parser skips, then one attribute record and one
// coordinate record per element. Every function below returns one such element pair, each
// record ended by ";". All coordinates are description units.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kalvaro::demo {

struct Pt {
  int X = 0;
  int Y = 0;
};

// Colour words are 0x00BBGGRR.
constexpr std::int32_t Rgb(int r, int g, int b) {
  return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
}
inline constexpr std::int32_t kBlack = Rgb(0, 0, 0);
inline constexpr std::int32_t kWhite = Rgb(255, 255, 255);
inline constexpr std::int32_t kRed = Rgb(255, 0, 0);
inline constexpr std::int32_t kBlue = Rgb(0, 0, 255);
inline constexpr std::int32_t kNavy = Rgb(0, 0, 128);
inline constexpr std::int32_t kDarkGreen = Rgb(0, 128, 0);
inline constexpr std::int32_t kGrey = Rgb(128, 128, 128);
inline constexpr std::int32_t kSilver = Rgb(192, 192, 192);

enum class FillPattern {
  Solid,
  Clear,
  Horizontal,
  Vertical,
  ForwardDiagonal,
  BackwardDiagonal,
  Cross,
  DiagonalCross
};
enum class Wire { Solid, Dash, Dot, DashDot, DashDotDot, None, InsideFrame };

struct PaintSpec {
  std::int32_t Fill = kWhite;
  std::int32_t Line = kBlack;
  FillPattern FillStyle = FillPattern::Solid;
  Wire LineStyle = Wire::Solid;
};

// A filled area without an outline; its line colour is the fill colour so that the model
// preview, which ignores styles, draws it the same.
PaintSpec Flat(std::int32_t fill);

enum class PinType {
  Input = 0,
  Output = 1,
  Bidirectional = 2,
  InputBus = 4,
  OutputBus = 5,
  BidirectionalBus = 6
};

struct PinSpec {
  std::string Name;
  PinType Type = PinType::Input;
  std::string Number = "0";
  bool Port = false;  // port arrow, and a bus pin stays thin
  bool Inverted = false;
  bool Clock = false;
  bool ShowName = false;
  bool ShowNumber = false;
  bool Bar = false;
  int First = 0;  // bus range, for bus pin types only
  int Last = 0;
};

struct LabelStyle {
  int Size = 3;  // points at zoom 5, grows with the zoom
  int Weight = 400;
  std::int32_t Colour = kBlack;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

std::string Rectangle(Pt a, Pt b, const PaintSpec& paint);
std::string Ellipse(Pt a, Pt b, const PaintSpec& paint);
std::string Polygon(const std::vector<Pt>& points, const PaintSpec& paint);
std::string Polyline(const std::vector<Pt>& points, std::int32_t colour, Wire style = Wire::Solid);
// The arc of the ellipse in the box a-b, counter-clockwise from the ray towards start to the
// ray towards end.
std::string Arc(Pt a, Pt b, Pt start, Pt end, std::int32_t colour);
// sheetColour colours the text on the page, pictureColour in the previews.
std::string Text(Pt corner, const std::string& text, int size, std::int32_t sheetColour,
                 std::int32_t pictureColour);
std::string Text(Pt corner, const std::string& text, int size, std::int32_t colour);
std::string Pin(Pt outer, Pt inner, const PinSpec& pin);
// The text stands beside `from`, on the side the guide line runs to.
std::string PinLabel(Pt from, Pt to, const std::string& text, const LabelStyle& style = {});

// One symbol description being put together. Pins added with AddPin are remembered by name so
// that pages can wire to their outer ends.
class SymbolSpec {
 public:
  SymbolSpec(std::string name, int width, int height);

  // Records 1 and 2, which only the editor reads; part symbols carry their kind code there.
  SymbolSpec& Skipped(std::string first, std::string second);
  SymbolSpec& Add(std::string elementPair);
  // key names the pin for PinPoint when two pins show the same name (Q and a barred Q).
  SymbolSpec& AddPin(Pt outer, Pt inner, const PinSpec& pin, std::string key = {});

  const std::string& Name() const { return Name_; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  int Count() const { return static_cast<int>(Elements_.size()); }
  // The outer end of the named pin; throws std::out_of_range for an unknown name.
  Pt PinPoint(const std::string& pinName) const;
  const std::vector<std::string>& PinNames() const { return PinNames_; }  // element order

  std::string Description() const;  // one line
  std::string Elements() const;     // the element pairs alone, as symbol extras hold them

 private:
  std::string Name_;
  int Width_;
  int Height_;
  std::string First_ = "0,0";
  std::string Second_ = "0,0";
  std::vector<std::string> Elements_;
  std::map<std::string, Pt> Pins_;
  std::vector<std::string> PinNames_;
};

// Records 1 and 2 as block symbols write them: the block texts, then their positions.
std::string BlockTextsRecord(const std::vector<std::string>& texts);
std::string BlockPositionsRecord(int textCount);

// The two boxes every block symbol starts with, in the colours the block generator uses.
std::string OuterBlockBox(Pt a, Pt b);
std::string InnerBlockBox(Pt a, Pt b);

}  // namespace kalvaro::demo
