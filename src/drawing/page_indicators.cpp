#include "drawing/page_indicators.h"

#include <algorithm>
#include <string>

#include "drawing/colors.h"
#include "model/symbols/units.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

constexpr std::int32_t kBlueWord = 0xFF0000;

SymbolElement* ElementAt(PlacedComponent& c, std::int64_t n) {
  if (n < 0 || static_cast<std::uint64_t>(n) >= c.Elements.size()) return nullptr;
  return &c.Elements.Own()[static_cast<std::size_t>(n)];
}

// The symbols of special parts are shapes and texts: the first colour is a shape's fill or
// a text's picture colour, the second a shape's line or a text's sheet colour.
void SetSecondColor(PlacedComponent& c, std::int64_t n, std::int32_t color) {
  if (SymbolElement* e = ElementAt(c, n)) e->SecondColor() = color;
}

void SetFirstColor(PlacedComponent& c, std::int64_t n, std::int32_t color) {
  if (SymbolElement* e = ElementAt(c, n)) e->FirstColor() = color;
}

void SetText(PlacedComponent& c, std::int64_t n, std::size_t slot, const std::string& text) {
  SymbolElement* e = ElementAt(c, n);
  if (e != nullptr && slot < e->Texts.size()) e->Texts[slot] = text;
}

const std::string& VarText(const PlacedComponent& c, std::size_t k) {
  static const std::string none;
  return k < c.Vars.size() ? c.Vars[k].Text : none;
}

std::int32_t VarNumber(const PlacedComponent& c, std::size_t k) {
  return TryStrToInt(VarText(c, k)).value_or(0);
}

// Two elements drawn one over the other: the one of the state black, the other white.
void ShowBit(PlacedComponent& c, std::int64_t on, std::int64_t off, bool set) {
  SetSecondColor(c, on, set ? kBlackWord : kWhiteWord);
  SetSecondColor(c, off, set ? kWhiteWord : kBlackWord);
}

void ShowSelector(PlacedComponent& c) {
  const std::string& selected = VarText(c, 0);
  for (std::int64_t i = 1; i <= 16; ++i) {
    const SymbolElement* label = ElementAt(c, i + 16);
    bool match = label != nullptr && label->Texts.size() > 1 && label->Texts[1] == selected;
    SetSecondColor(c, i, match ? kRedWord : kBlackWord);
    SetFirstColor(c, i + 16, match ? kRedWord : kBlueWord);
  }
}

void ShowBits(PlacedComponent& c) {
  const std::string& bits = VarText(c, 1);
  for (std::size_t p = 0; p < bits.size() && 2 * p < c.Elements.size(); ++p)
    ShowBit(c, 2 * static_cast<std::int64_t>(p) + 1, 2 * static_cast<std::int64_t>(p),
            bits[p] == '1');
}

// The selected pin of a multiplexer indicator; a value out of range selects pin 0 and is
// written back so that the texts tell what is shown.
void ShowSelectedPin(PlacedComponent& c) {
  const std::int64_t m = static_cast<std::int64_t>(c.Pins.size()) - 1;
  for (std::int64_t i = 0; i < m && static_cast<std::uint64_t>(i) < c.Elements.size(); ++i)
    SetSecondColor(c, i, kWhiteWord);
  std::int64_t v = VarNumber(c, 0);
  if (v < 0 || v > m - 1) v = 0;
  SetSecondColor(c, v, kBlackWord);
  if (!c.Vars.empty()) c.Vars[0].Text = std::to_string(v);
}

}  // namespace

void ApplyIndicatorStates(PlacedComponent& c) {
  switch (c.KindCode) {
    case -15:
      return SetText(c, 1, 0, VarText(c, 0));
    case 137:
      return ShowBit(c, 4, 3, VarNumber(c, 0) == 1);
    case 138:
      return ShowSelector(c);
    case 139:
    case 146:
      return SetText(c, 2, 1, VarText(c, 0));
    case 141:
      return ShowBits(c);
    case 147:
      return ShowSelectedPin(c);
    default:
      return;
  }
}

void ApplyColorPass(PageData& data, std::int32_t wireColor, std::int32_t zoom) {
  // Zooms beyond any screen would overflow 11 S; the dot then stays at the largest place.
  const auto s = static_cast<std::int32_t>(std::min<std::int64_t>(SheetScale(zoom), 100'000'000));
  for (PlacedComponent& c : data.Components) {
    if (c.KindCode == -2) {
      SetFirstColor(c, 3, wireColor);
      SetSecondColor(c, 3, wireColor);
    } else if (c.KindCode == -1) {
      SymbolElement* last = ElementAt(c, static_cast<std::int64_t>(c.Elements.size()) - 1);
      if (last == nullptr) continue;
      last->FirstColor() = wireColor;
      last->SecondColor() = wireColor;
      if (c.Pins.size() == 4) {
        last->Kind = ElementKind::Ellipse;
        last->Corner1 = PixelPoint{9 * s, 9 * s};
        last->Corner2 = PixelPoint{11 * s, 11 * s};
      }
    }
  }
}

}  // namespace kalvaro
