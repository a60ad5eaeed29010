/*
 * Gathers the smallest box that holds a page's components, wires and shown texts. Both public
 * functions feed corners to an ExtentBuilder and return its box, which stays empty when nothing
 * was fed. ComponentExtent goes through the same two helpers as DrawnExtent, so one component is
 * counted alike in both.
 */
#include "drawing/drawn_extent.h"

#include <algorithm>

#include "model/symbols/units.h"

namespace kalvaro {
namespace {

class ExtentBuilder {
 public:
  void Include(std::int64_t x, std::int64_t y) {
    // The first point makes the box; starting from zeros instead would pull (0, 0) into every
    // extent.
    if (!box_) {
      box_ = SheetBox{x, y, x, y};
      return;
    }
    box_->Left = std::min(box_->Left, x);
    box_->Top = std::min(box_->Top, y);
    box_->Right = std::max(box_->Right, x);
    box_->Bottom = std::max(box_->Bottom, y);
  }

  const std::optional<SheetBox>& Box() const { return box_; }

 private:
  std::optional<SheetBox> box_;
};

// The layout widens each component's paint box by a grid step for pens and figures; that
// step is a margin, not drawing.
void IncludeComponent(ExtentBuilder& extent, const Page& page, std::size_t i) {
  const PageData& data = page.Data;
  const PixelRect& bounds = data.Components[i].Bounds;
  extent.Include(bounds.Left, bounds.Top);
  extent.Include(bounds.Right, bounds.Bottom);
  // A component without a paint box counts by its bounds alone.
  if (i >= data.PaintBounds.size()) return;
  const PixelRect& ink = data.PaintBounds[i];
  // At zoom 10 a paint box from 40 to 100 counts as 50 to 90. A box narrower than two steps gives
  // crossed corners, which the min and max in Include still take rightly.
  extent.Include(std::int64_t{ink.Left} + page.Zoom, std::int64_t{ink.Top} + page.Zoom);
  extent.Include(std::int64_t{ink.Right} - page.Zoom, std::int64_t{ink.Bottom} - page.Zoom);
}

void IncludeTexts(ExtentBuilder& extent, const Page& page, const PlacedComponent& c,
                  const TextMeasure& measure) {
  if (c.TextsHidden || !(page.State.ShowTexts || page.State.ShowValue)) return;
  const int points = LabelFontSize(page.Zoom);
  for (const ValueText& var : c.Vars) {
    if (!var.Shown) continue;
    // Position and offset are added before scaling, as TextPass does when it draws, so the box
    // starts where the text does. The sum is taken in 64 bits so that it cannot overflow.
    const std::int64_t x = Placement(std::int64_t{c.Position.X} + var.Offset.X, page.Zoom);
    const std::int64_t y = Placement(std::int64_t{c.Position.Y} + var.Offset.Y, page.Zoom);
    const TextSize size = measure("Arial", points, var.Text);
    extent.Include(x, y);
    extent.Include(x + size.Width, y + size.Height);
  }
}

}  // namespace

std::optional<SheetBox> DrawnExtent(const Page& page, const TextMeasure& measure) {
  ExtentBuilder extent;
  for (std::size_t i = 0; i < page.Data.Components.size(); ++i)
    IncludeComponent(extent, page, i);
  for (const Wire& wire : page.Data.Wires)
    for (const PixelPoint& p : wire.LinePoints)
      extent.Include(p.X, p.Y);
  for (const PlacedComponent& c : page.Data.Components)
    IncludeTexts(extent, page, c, measure);
  return extent.Box();
}

std::optional<SheetBox> ComponentExtent(const Page& page, std::size_t index,
                                        const TextMeasure& measure) {
  if (index >= page.Data.Components.size()) return std::nullopt;
  ExtentBuilder extent;
  IncludeComponent(extent, page, index);
  IncludeTexts(extent, page, page.Data.Components[index], measure);
  return extent.Box();
}

}  // namespace kalvaro
