/*
 * Turns a parsed symbol in place and then measures it. Each mirror and the axis swap is a full
 * pass over the elements; a last pass, which needs the final coordinates, boxes the pin labels and
 * grows the bounds from other kinds. Elements of kind None are skipped but still count in the
 * index passed along, which names the element in errors and decides which one starts the bounds.
 * Results are computed in 64 bits and narrowed by Fit, whose FormatError can leave the symbol
 * partly turned.
 */
#include "model/symbols/symbol_orientation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "model/symbols/units.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

std::string ElementPlace(std::size_t index) {
  return "element " + std::to_string(index);
}

std::int32_t Fit(std::int64_t value, const std::string& place, const char* what) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    throw FormatError("", place,
                      std::string(what) + " " + std::to_string(value) + " is out of range");
  return static_cast<std::int32_t>(value);
}

// The elements that orientation and bounds work on: the parsed ones whose kind is known.
template <class Fn>
void ForEachElement(SymbolDescription& symbol, Fn&& fn) {
  for (std::size_t i = 0; i < symbol.Elements.size(); ++i)
    if (symbol.Elements[i].Kind != ElementKind::None) fn(symbol.Elements[i], i);
}

// A mirror or an axis swap reverses the sense in which an arc runs, so each one trades start and
// end to keep the same piece of the curve; two of them cancel out.
void SwapArcEnds(SymbolElement& e) {
  if (e.Kind == ElementKind::Arc && e.Points.size() > 2) std::swap(e.Points[1], e.Points[2]);
}

// Mirroring folds with an absolute value, so a point beyond the mirror line lands inside.
std::int32_t Fold(std::int32_t v, std::int64_t line, std::size_t index) {
  // With the line at 40, 10 becomes 30 and 50 becomes 10, not -10.
  return Fit(std::llabs(std::int64_t{v} - line), ElementPlace(index), "mirrored coordinate");
}

// The line sits on the grid, so a point on a grid step stays on one: an extent of 42 at zoom 10
// gives Ceil(42 / 5) * 10 = 90, where plain scaling would give 84.
std::int64_t MirrorLine(std::int32_t extent, std::int32_t zoom, const char* what) {
  return Fit(Placement(extent, zoom), "symbol", what);
}

void MirrorY(SymbolDescription& symbol, std::int32_t zoom) {
  std::int64_t f = MirrorLine(symbol.SymbolHeight, zoom, "mirror line of the height");
  ForEachElement(symbol, [f](SymbolElement& e, std::size_t i) {
    // The corners trade places so that Corner1 stays the upper one.
    PixelPoint c1{e.Corner2.X, Fold(e.Corner2.Y, f, i)};
    PixelPoint c2{e.Corner1.X, Fold(e.Corner1.Y, f, i)};
    e.Corner1 = c1;
    e.Corner2 = c2;
    for (PixelPoint& p : e.Points)
      p.Y = Fold(p.Y, f, i);
    SwapArcEnds(e);
  });
}

void MirrorX(SymbolDescription& symbol, std::int32_t zoom) {
  std::int64_t e = MirrorLine(symbol.SymbolWidth, zoom, "mirror line of the width");
  ForEachElement(symbol, [e](SymbolElement& el, std::size_t i) {
    // The corners keep their places here: with the line at 40, X values 10 and 30 become 30 and
    // 10, so later code can't take Corner1 as the left one.
    el.Corner1.X = Fold(el.Corner1.X, e, i);
    el.Corner2.X = Fold(el.Corner2.X, e, i);
    for (PixelPoint& p : el.Points)
      p.X = Fold(p.X, e, i);
    SwapArcEnds(el);
  });
}

void SwapAxes(SymbolDescription& symbol) {
  std::swap(symbol.SymbolWidth, symbol.SymbolHeight);
  ForEachElement(symbol, [](SymbolElement& e, std::size_t) {
    std::swap(e.Corner1.X, e.Corner1.Y);
    std::swap(e.Corner2.X, e.Corner2.Y);
    for (PixelPoint& p : e.Points)
      std::swap(p.X, p.Y);
    SwapArcEnds(e);
  });
}

void Include(PixelRect& bounds, PixelPoint p) {
  bounds.Left = std::min(bounds.Left, p.X);
  bounds.Top = std::min(bounds.Top, p.Y);
  bounds.Right = std::max(bounds.Right, p.X);
  bounds.Bottom = std::max(bounds.Bottom, p.Y);
}

void AddToBounds(const SymbolElement& e, std::size_t i, PixelRect& bounds) {
  switch (e.Kind) {
    case ElementKind::Rectangle:
    case ElementKind::Ellipse:
    case ElementKind::Arc:
      // Element 0 replaces the incoming rectangle. Its corners may be in either order, and the
      // Include calls sort that out: X values 30 and 10 start as Left 30, Right 10 and end as Left
      // 10, Right 30.
      if (i == 0) bounds = {e.Corner1.X, e.Corner1.Y, e.Corner2.X, e.Corner2.Y};
      Include(bounds, e.Corner1);
      Include(bounds, e.Corner2);
      return;
    case ElementKind::Pin:
      // Only the outer end counts: that is where wires attach.
      if (e.Points.empty()) return;
      if (i == 0) bounds = {e.Points[0].X, e.Points[0].Y, e.Points[0].X, e.Points[0].Y};
      Include(bounds, e.Points[0]);
      return;
    case ElementKind::Polygon:
    case ElementKind::Polyline: {
      const std::vector<PixelPoint>& points = e.Points;
      if (points.empty()) return;
      if (i == 0) bounds = {points[0].X, points[0].Y, points[0].X, points[0].Y};
      for (const PixelPoint& p : points)
        Include(bounds, p);
      return;
    }
    default:
      return;
  }
}

// The label text sits beside the first point of its guide line, on the side away from the
// line, d pixels off; a slanted guide line has no such side and keeps its corners.
void SetLabelBox(SymbolElement& e, std::size_t i, std::int32_t zoom, const TextMeasure& measure) {
  if (e.Points.size() < 2) return;
  const PinLabelView label(e);
  std::string place = ElementPlace(i);
  std::int32_t points =
      Fit(SheetScale(zoom) * std::int64_t{label.PointSize()}, place, "label size");
  TextSize size = measure(label.FontName(), points, label.Text());
  const std::int64_t w = size.Width;
  // Rounded up, so a text 9 pixels high gets a box of 10. The width w runs along the guide line,
  // in Y when that is upright.
  const std::int64_t half = CeilDiv(size.Height, 2);
  const std::int64_t d = CeilDiv(zoom, 2);
  const std::int64_t x0 = e.Points[0].X, y0 = e.Points[0].Y;
  const std::int64_t x1 = e.Points[1].X, y1 = e.Points[1].Y;
  std::int64_t left, top, right, bottom;
  if (y1 == y0 && x1 > x0) {
    left = x0 + d, top = y0 - half, right = x0 + d + w, bottom = y0 + half;
  } else if (y1 == y0 && x1 < x0) {
    left = x0 - w - d, top = y0 - half, right = x0 - d, bottom = y0 + half;
  } else if (x1 == x0 && y1 > y0) {
    left = x0 - half, top = y0 + d, right = x0 + half, bottom = y0 + w + d;
  } else if (x1 == x0 && y1 < y0) {
    left = x0 - half, top = y0 - w - d, right = x0 + half, bottom = y0 - d;
  } else {
    return;
  }
  // All four edges are checked before a corner is written, so a throw leaves this label's corners
  // as they were.
  PixelPoint c1{Fit(left, place, "label box coordinate"), Fit(top, place, "label box coordinate")};
  PixelPoint c2{Fit(right, place, "label box coordinate"),
                Fit(bottom, place, "label box coordinate")};
  e.Corner1 = c1;
  e.Corner2 = c2;
}

}  // namespace

void OrientSymbol(SymbolDescription& symbol, const Orientation& orientation, PixelRect& bounds,
                  std::int32_t zoom, const TextMeasure& measure) {
  // The mirrors must precede the swap: swapped first, MirrorY would act on the former X axis. Each
  // call starts from the current coordinates, so another orientation needs a fresh parse.
  if (orientation.MirrorY) MirrorY(symbol, zoom);
  if (orientation.MirrorX) MirrorX(symbol, zoom);
  if (orientation.SwapAxes) SwapAxes(symbol);
  ForEachElement(symbol, [&](SymbolElement& e, std::size_t i) {
    if (e.Kind == ElementKind::PinLabel)
      SetLabelBox(e, i, zoom, measure);
    else
      AddToBounds(e, i, bounds);
  });
}

}  // namespace kalvaro
