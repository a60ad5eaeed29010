/*
 * Paints the differences between two pages as one-colour layers on a single painter. Each layer is
 * a temporary page that holds only its own components or wires and is painted with the new page's
 * scroll offsets. Later layers cover earlier ones, so the order of the calls decides what stays
 * visible. Both pages should be laid out at the same zoom, since old and new sheet pixels are
 * drawn in the same place.
 */
#include "drawing/review_painter.h"

#include <QPainter>
#include <QPen>
#include <string>

#include "drawing/element_painter.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// Red goes in the lowest byte: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
std::int32_t ColorWord(const QColor& color) {
  return color.red() | color.green() << 8 | color.blue() << 16;
}

constexpr std::int32_t kNoteKindCode =
    -21;  // its first text on a box of the colour of texts 1 to 3

// A component drawn in one colour: an empty hidden text after the last one of a part keeps
// the part's value text from being drawn in red, and a note's box takes the colour.
PlacedComponent InColor(PlacedComponent c, const QColor& color) {
  // c is a copy, so the page it came from keeps its texts.
  if (c.KindCode > 0) c.Vars.emplace_back();
  // The count is checked because texts 1 to 3 are overwritten by index.
  if (c.KindCode == kNoteKindCode && c.Vars.size() >= 4) {
    c.Vars[1].Text = std::to_string(color.red());
    c.Vars[2].Text = std::to_string(color.green());
    c.Vars[3].Text = std::to_string(color.blue());
  }
  return c;
}

// A page of the given components of source only, without wires, whose texts all take the
// review colour.
Page ComponentsOnly(const Page& source, const std::vector<int>& indexes, const QColor& color) {
  Page page;
  page.Zoom = source.Zoom;
  page.State = source.State;
  page.State.TextColor = ColorWord(color);
  // Texts are turned on and values off whatever the source page shows.
  page.State.ShowTexts = true;
  page.State.ShowValue = false;
  // All lines are copied, not just those in use, because a component's SymbolIndex is a position
  // in this list.
  page.Data.SymbolLines = source.Data.SymbolLines;
  for (int i : indexes) {
    // A negative index becomes a huge value here, so the one comparison below rejects it too.
    const auto at = static_cast<std::size_t>(i);
    if (at >= source.Data.Components.size()) continue;
    page.Data.Components.push_back(InColor(source.Data.Components[at], color));
    if (at < source.Data.PaintBounds.size())
      page.Data.PaintBounds.push_back(source.Data.PaintBounds[at]);
  }
  // Boxes belong to components by position. If one was missing, the later ones would have moved to
  // the wrong component, so all are dropped and every component is painted.
  if (page.Data.PaintBounds.size() != page.Data.Components.size()) page.Data.PaintBounds.clear();
  return page;
}

// Converts both ends from the scale the review recorded them at to the zoom of the page being
// built.
Wire LaidOut(const WireSegment& segment, std::int32_t scale, std::int32_t zoom) {
  auto point = [&](const PixelPoint& p) {
    return PixelPoint{static_cast<std::int32_t>(Regrid(p.X, scale, zoom)),
                      static_cast<std::int32_t>(Regrid(p.Y, scale, zoom))};
  };
  return Wire{{point(segment.From), point(segment.To)}, segment.IsBus};
}

// Every layer is seen through the new page's scroll offsets.
void PaintInColor(QPainter& painter, QSize size, Page page, const PageState& view,
                  const ViewSettings& settings, const QColor& color) {
  ViewSettings alone = settings;
  alone.AloneColor = ColorWord(color);
  // page is a copy, so its offsets can be replaced. With the old page's own offsets, removed items
  // would be shifted against the new page.
  page.State.ScrollX = view.ScrollX;
  page.State.ScrollY = view.ScrollY;
  PaintElements(painter, page, alone, size, ElementStyle::Tint);
}

Page WiresOnly(const Page& source, const std::vector<WireSegment>& segments, std::int32_t scale) {
  Page page;
  page.Zoom = source.Zoom;
  page.State = source.State;
  for (const WireSegment& segment : segments)
    page.Data.Wires.push_back(LaidOut(segment, scale, page.Zoom));
  return page;
}

void PaintOldOutlines(QPainter& painter, const Page& oldPage, const PageReview& review,
                      const PageState& view, const QColor& color) {
  painter.save();
  painter.setPen(QPen(color, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  // o is the index in the old page; the new index n is not needed here.
  for (const auto& [o, n] : review.ChangedComponents) {
    const auto at = static_cast<std::size_t>(o);
    if (at >= oldPage.Data.Components.size()) continue;
    const PixelRect& r = oldPage.Data.Components[at].Bounds;
    // Bounds are sheet pixels, so the scroll is taken off: a left edge at 300 with ScrollX 120 is
    // drawn at 180.
    painter.drawRect(QRect(QPoint(r.Left - view.ScrollX, r.Top - view.ScrollY),
                           QPoint(r.Right - view.ScrollX, r.Bottom - view.ScrollY)));
  }
  painter.restore();
}

// Lists the new page's components that were neither added nor changed, in page order. Of five
// components with 1 added and 3 changed, 0, 2 and 4 remain.
std::vector<int> Unchanged(const Page& newPage, const PageReview& review) {
  std::vector<bool> marked(newPage.Data.Components.size(), false);
  auto mark = [&](int n) {
    // Indexes outside the page are ignored, and one given twice is simply marked again.
    if (n >= 0 && static_cast<std::size_t>(n) < marked.size())
      marked[static_cast<std::size_t>(n)] = true;
  };
  for (int n : review.AddedComponents)
    mark(n);
  for (const auto& pair : review.ChangedComponents)
    mark(pair.second);
  std::vector<int> rest;
  for (std::size_t i = 0; i < marked.size(); ++i)
    if (!marked[i]) rest.push_back(static_cast<int>(i));
  return rest;
}

}  // namespace

void PaintReview(QPainter& painter, QSize size, const Page& oldPage, const Page& newPage,
                 const PageReview& review, const ViewSettings& settings,
                 const ReviewColors& colors) {
  const PageState& view = newPage.State;
  Page grey = ComponentsOnly(newPage, Unchanged(newPage, review), colors.Unchanged);
  // All wires of the new page go into the bottom layer, already at its zoom; added ones are
  // painted over in their own colour further down.
  grey.Data.Wires = newPage.Data.Wires;
  PaintInColor(painter, size, std::move(grey), view, settings, colors.Unchanged);
  PaintInColor(painter, size, ComponentsOnly(oldPage, review.RemovedComponents, colors.Removed),
               view, settings, colors.Removed);
  PaintInColor(painter, size, WiresOnly(oldPage, review.RemovedWires, review.OldWireScale), view,
               settings, colors.Removed);
  PaintInColor(painter, size, ComponentsOnly(newPage, review.AddedComponents, colors.Added), view,
               settings, colors.Added);
  PaintInColor(painter, size, WiresOnly(newPage, review.AddedWires, review.NewWireScale), view,
               settings, colors.Added);
  std::vector<int> changed;
  // The second of each pair is the index in the new page, so changed components appear as they are
  // now.
  for (const auto& pair : review.ChangedComponents)
    changed.push_back(pair.second);
  PaintInColor(painter, size, ComponentsOnly(newPage, changed, colors.Changed), view, settings,
               colors.Changed);
  // Drawn last, so that the dashed boxes of the old places are not covered by a layer.
  PaintOldOutlines(painter, oldPage, review, view, colors.Changed);
}

}  // namespace kalvaro
