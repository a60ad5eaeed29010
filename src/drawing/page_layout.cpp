/*
 * Turns a page's components and wires into pixel geometry for one zoom. LayoutPage first builds
 * everything in local vectors: the wires regridded, and each component's symbol taken from a
 * SymbolCache, which parses and measures it on first use, then placed at the component's position.
 * Only after that does it write to the page, which is why a FormatError leaves the old layout
 * whole. ZoomIn and ZoomOut run the same layout one step away and change the caller's zoom only
 * once it has succeeded.
 */
#include "drawing/page_layout.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "model/symbols/symbol_description.h"
#include "model/symbols/symbol_pins.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

constexpr std::int32_t kZoomStep = 5;

// Narrows a 64-bit sum to the 32 bits the page stores and throws rather than wrapping; place and
// what serve the message only.
std::int32_t Fit(std::int64_t value, const std::string& place, const std::string& what) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    throw FormatError("", place, what + " " + std::to_string(value) + " is out of range");
  return static_cast<std::int32_t>(value);
}

// Grows the box to hold the point and never shrinks it. Values past the 32-bit range stop at its
// ends instead of throwing, but an edge held there still fails in Shifted if the component's
// offset pushes it further out.
void Include(PixelRect& box, std::int64_t x, std::int64_t y) {
  auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  };
  box.Left = std::min(box.Left, clamp(x));
  box.Top = std::min(box.Top, clamp(y));
  box.Right = std::max(box.Right, clamp(x));
  box.Bottom = std::max(box.Bottom, clamp(y));
}

void Include(PixelRect& box, PixelPoint p) {
  Include(box, p.X, p.Y);
}

// One symbol in one orientation at the layout's zoom: every component that shows it shares
// its elements. Coordinates are relative to the symbol's origin.
struct LaidSymbol {
  std::string Name;
  std::shared_ptr<const std::vector<SymbolElement>> Elements;
  PixelRect Bounds;
  PixelRect InkBox;  // Bounds widened by what the drawing puts outside them
  std::vector<ComponentPin> Pins;
};

// Pin names and numbers sit at the inner end, texts right of and below their corner: the
// box takes them in with their measured size, and a grid step more for pens and figures.
PixelRect InkBox(const LaidSymbol& symbol, std::int32_t zoom, const TextMeasure& measure) {
  PixelRect box = symbol.Bounds;
  const int pinTextPoints = static_cast<int>(2 * SheetScale(zoom));
  for (const SymbolElement& e : *symbol.Elements) {
    if (e.Kind == ElementKind::Text && e.Texts.size() > 1) {
      const TextView text(e);
      TextSize size = measure(text.FontName(), text.PointSize(), text.Text());
      Include(box, e.Corner1);
      Include(box, std::int64_t{e.Corner1.X} + size.Width, std::int64_t{e.Corner1.Y} + size.Height);
    } else if (e.Kind == ElementKind::PinLabel) {
      Include(box, e.Corner1);
      Include(box, e.Corner2);
      for (const PixelPoint& p : e.Points)
        Include(box, p);
    } else if (e.Kind == ElementKind::Pin && e.Points.size() > 1 && e.Texts.size() > 1) {
      const PinView pin(e);
      TextSize name = measure("Arial", pinTextPoints, pin.Name());
      TextSize number = measure("Arial", pinTextPoints, pin.Number());
      // Longest width plus greatest height, applied on all four sides of every point, so the pin's
      // direction need not be known. A name of 30 by 12 and a number of 14 by 12 give 30 + 12 = 42
      // pixels each way.
      const std::int64_t reach =
          std::int64_t{std::max(name.Width, number.Width)} + std::max(name.Height, number.Height);
      for (const PixelPoint& p : e.Points) {
        Include(box, p.X - reach, p.Y - reach);
        Include(box, p.X + reach, p.Y + reach);
      }
    }
  }
  // The margin comes last so that it also surrounds the texts and pins taken in above.
  Include(box, std::int64_t{box.Left} - zoom, std::int64_t{box.Top} - zoom);
  Include(box, std::int64_t{box.Right} + zoom, std::int64_t{box.Bottom} + zoom);
  return box;
}

LaidSymbol LaySymbol(const std::string& description, const Orientation& orientation,
                     std::int32_t zoom, const TextMeasure& measure) {
  SymbolDescription parsed;
  parsed.FillRecordList(description);
  parsed.ParseDescription(zoom);
  // Every layout starts the bounds at the origin, as a freshly read component has them:
  // a symbol that begins with a text then measures the same at every zoom.
  PixelRect bounds;
  OrientSymbol(parsed, orientation, bounds, zoom, measure);
  LaidSymbol symbol;
  symbol.Name = parsed.SymbolName;
  symbol.Bounds = bounds;
  // From here on the elements live in the shared vector. SymbolPins and InkBox read them there,
  // and InkBox starts from symbol.Bounds, so these steps must keep their order.
  symbol.Elements = std::make_shared<const std::vector<SymbolElement>>(std::move(parsed.Elements));
  symbol.Pins = SymbolPins(*symbol.Elements, zoom);
  symbol.InkBox = InkBox(symbol, zoom, measure);
  return symbol;
}

// The symbols of one layout, by symbol line and orientation.
class SymbolCache {
 public:
  SymbolCache(const PageData& data, std::int32_t zoom, const TextMeasure& measure)
      : data_(data), zoom_(zoom), measure_(measure) {}

  // The returned reference stays valid as long as the cache, because unordered_map does not move
  // its entries when it grows. If Lay throws, nothing is stored.
  const LaidSymbol& Get(std::size_t component) {
    const PlacedComponent& c = data_.Components[component];
    const Orientation& o = c.Orientation;
    std::int64_t key = std::int64_t{c.SymbolIndex} * 8 + (o.MirrorX ? 1 : 0) + (o.MirrorY ? 2 : 0) +
                       (o.SwapAxes ? 4 : 0);
    auto found = symbols_.find(key);
    if (found != symbols_.end()) return found->second;
    return symbols_.emplace(key, Lay(component)).first->second;
  }

 private:
  LaidSymbol Lay(std::size_t component) const {
    const PlacedComponent& c = data_.Components[component];
    if (c.SymbolIndex < 0 || static_cast<std::size_t>(c.SymbolIndex) >= data_.SymbolLines.size())
      throw FormatError("", "component " + std::to_string(component),
                        "symbol index " + std::to_string(c.SymbolIndex) +
                            " names no symbol line (the page has " +
                            std::to_string(data_.SymbolLines.size()) + ")");
    const auto index = static_cast<std::size_t>(c.SymbolIndex);
    // Faults in the symbol's text gain the line they came from. The bad index above is thrown
    // outside the try, as it has no symbol line to name.
    try {
      return LaySymbol(data_.SymbolLines[index], c.Orientation, zoom_, measure_);
    } catch (const FormatError& error) {
      throw error.Within(SymbolPlace(index));
    }
  }

  // Symbol lines follow the header, the component lines and the wire lines.
  std::string SymbolPlace(std::size_t index) const {
    std::size_t line = 1 + data_.Components.size() + data_.Wires.size() + index;
    return "schematic text line " + std::to_string(line + 1) + " (symbol " + std::to_string(index) +
           ")";
  }

  // Held by reference, as is measure_: both must outlive the cache.
  const PageData& data_;
  std::int32_t zoom_;
  const TextMeasure& measure_;
  std::unordered_map<std::int64_t, LaidSymbol> symbols_;
};

PixelRect Shifted(const PixelRect& r, std::int64_t dx, std::int64_t dy, const std::string& place) {
  return {Fit(r.Left + dx, place, "bounds"), Fit(r.Top + dy, place, "bounds"),
          Fit(r.Right + dx, place, "bounds"), Fit(r.Bottom + dy, place, "bounds")};
}

// Works on a copy, so the page keeps its wires if a later step throws. From scale 10 to zoom 15, a
// point at 20 goes to 2 * 15 = 30; one off the grid at 23 goes up to 3 * 15 = 45, and zooming back
// gives 30, not 23.
std::vector<Wire> RegriddedWires(const std::vector<Wire>& wires, std::int32_t fromScale,
                                 std::int32_t zoom) {
  std::vector<Wire> result = wires;
  for (std::size_t j = 0; j < result.size(); ++j) {
    for (PixelPoint& p : result[j].LinePoints) {
      std::string place = "wire " + std::to_string(j);
      p.X = Fit(Regrid(p.X, fromScale, zoom), place, "point x");
      p.Y = Fit(Regrid(p.Y, fromScale, zoom), place, "point y");
    }
  }
  return result;
}

// What a layout changes in a component; committed only once every component is done.
struct ComponentLayout {
  std::string Name;
  PixelRect Bounds;
  UnitPoint Extent;
  ComponentElements Elements;
  std::vector<ComponentPin> Pins;
  PixelRect PaintBounds;
};

ComponentLayout LayComponent(const PlacedComponent& c, const LaidSymbol& symbol, std::size_t index,
                             std::int32_t zoom) {
  std::string place = "component " + std::to_string(index);
  // A position of 12 at zoom 10 lands on pixel Ceil(12 / 5) * 10 = 30.
  const std::int64_t px = Placement(c.Position.X, zoom);
  const std::int64_t py = Placement(c.Position.Y, zoom);
  ComponentLayout laid;
  laid.Name = symbol.Name;
  laid.Bounds = Shifted(symbol.Bounds, px, py, place);
  laid.PaintBounds = Shifted(symbol.InkBox, px, py, place);
  // Taken from the shifted bounds, so it includes the position: a right edge at pixel 45 at zoom
  // 10 gives Ceil(45 * 5 / 10) = 23 units.
  laid.Extent = {Fit(ToDescriptionUnits(laid.Bounds.Right, zoom), place, "extent x"),
                 Fit(ToDescriptionUnits(laid.Bounds.Bottom, zoom), place, "extent y")};
  // Elements and pins stay relative to the symbol's origin; only the two boxes and the extent
  // carry the component's position.
  laid.Elements = ComponentElements(symbol.Elements);
  laid.Pins = symbol.Pins;
  return laid;
}

// Both scales end up as divisors, so zero has to be stopped before any geometry is computed.
void CheckZoom(std::int32_t zoom, const char* what) {
  if (zoom <= 0) throw FormatError("", what, "zoom " + std::to_string(zoom) + " is not above 0");
}

}  // namespace

void LayoutPage(Page& page, std::int32_t fromScale, std::int32_t zoom, const TextMeasure& measure) {
  CheckZoom(fromScale, "scale of the wire points");
  CheckZoom(zoom, "zoom");
  PageData& data = page.Data;
  std::vector<Wire> wires = RegriddedWires(data.Wires, fromScale, zoom);
  SymbolCache symbols(data, zoom, measure);
  std::vector<ComponentLayout> laid;
  laid.reserve(data.Components.size());
  for (std::size_t i = 0; i < data.Components.size(); ++i)
    laid.push_back(LayComponent(data.Components[i], symbols.Get(i), i, zoom));

  // The commit starts here, after the last step that can raise a FormatError. PaintBounds runs
  // parallel to Components, one box at the same index.
  data.Wires = std::move(wires);
  data.PaintBounds.resize(laid.size());
  for (std::size_t i = 0; i < laid.size(); ++i) {
    PlacedComponent& c = data.Components[i];
    c.Name = std::move(laid[i].Name);
    c.Bounds = laid[i].Bounds;
    c.Extent = laid[i].Extent;
    c.Elements = std::move(laid[i].Elements);
    c.Pins = std::move(laid[i].Pins);
    data.PaintBounds[i] = laid[i].PaintBounds;
  }
  page.Zoom = zoom;
}

void ZoomIn(Page& page, std::int32_t& zoom, const TextMeasure& measure) {
  if (zoom > std::numeric_limits<std::int32_t>::max() - kZoomStep)
    throw FormatError("", "zoom", "zoom " + std::to_string(zoom) + " cannot grow further");
  // If this throws, zoom still names the scale the wire points are held at, which the next call
  // passes as fromScale.
  LayoutPage(page, zoom, zoom + kZoomStep, measure);
  zoom += kZoomStep;
}

bool ZoomOut(Page& page, std::int32_t& zoom, const TextMeasure& measure) {
  // Zoom 10 steps to 5 and the next call stops here; the test also keeps zoom - 5 above 0, as
  // LayoutPage demands.
  if (zoom <= kZoomStep) return false;
  LayoutPage(page, zoom, zoom - kZoomStep, measure);
  zoom -= kZoomStep;
  return true;
}

}  // namespace kalvaro
