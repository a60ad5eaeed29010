/*
 * Paints a page's elements in two steps. PrepareElements writes colours and indicator states into
 * the page; PaintPreparedElements then only reads it, drawing symbols, texts and wires in that
 * order, so the wires lie on top. A ViewArea made from the scroll offsets and the view size goes
 * through all three passes: it decides what is skipped and turns sheet pixels into view pixels.
 * ForEachShownText alone chooses which texts are written and in which colour, and TextPass places
 * and draws them.
 */
#include "drawing/element_painter.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <string>

#include "drawing/colors.h"
#include "drawing/element_renderer.h"
#include "drawing/page_indicators.h"
#include "drawing/symbol_stamps.h"
#include "drawing/text_output.h"
#include "model/symbols/units.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

// The part of the sheet that the view shows, in sheet pixels. A view that keeps everything
// (paper) still puts its corner at the view's origin.
struct ViewArea {
  std::int64_t Left, Top, Right, Bottom;
  bool KeepsAll = false;

  // Touching edges count as meeting, so an element that ends exactly on the view's border is still
  // drawn.
  bool Meets(const PixelRect& r) const {
    return KeepsAll || (r.Right >= Left && r.Left <= Right && r.Bottom >= Top && r.Top <= Bottom);
  }
};

// Sheet positions are 64-bit and painter points are int. Clamping to 268435456 either way keeps
// the cast in range and leaves room for later additions to the point.
QPoint ViewPoint(std::int64_t x, std::int64_t y) {
  auto near = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 28), 1 << 28));
  };
  return QPoint(near(x), near(y));
}

// Kinds whose state writes a new text into the symbol at paint time: the text may reach
// further than the box measured at layout, so they are never skipped.
bool TakesTextAtPaint(std::int32_t kindCode) {
  return kindCode == -15 || kindCode == 139 || kindCode == 146;
}

// Paper draws each symbol itself: a print's pictures are never stamps.
void PaintSymbols(QPainter& painter, const Page& page, const ViewSettings& settings,
                  const ViewArea& view, ElementStyle style) {
  RenderSettings render{page.Zoom, settings.AloneMode, settings.AloneColor};
  render.KeepsFills = style == ElementStyle::Tint;
  const PageData& data = page.Data;
  // A component without a paint box cannot be tested against the view, so it is drawn rather than
  // skipped.
  auto shows = [&](std::size_t i) {
    return i >= data.PaintBounds.size() || TakesTextAtPaint(data.Components[i].KindCode) ||
           view.Meets(data.PaintBounds[i]);
  };
  // The first loop counts how often each symbol will be drawn before the second draws any. Both
  // ask shows, so the counts match the draws.
  SymbolStamps stamps(painter, render);
  for (std::size_t i = 0; i < data.Components.size() && style != ElementStyle::Paper; ++i)
    if (shows(i)) stamps.CountUse(data.Components[i].Elements.Get());
  for (std::size_t i = 0; i < data.Components.size(); ++i) {
    if (!shows(i)) continue;
    const PlacedComponent& c = data.Components[i];
    // The position is scaled first and the scroll offset taken off after, because the offset is
    // already in sheet pixels.
    QPoint origin = ViewPoint(Placement(c.Position.X, page.Zoom) - view.Left,
                              Placement(c.Position.Y, page.Zoom) - view.Top);
    stamps.Draw(c.Elements.Get(), origin);
  }
}

// RGB of three texts, each part cut to its low byte as a colour word holds it.
QColor ColorOfParts(std::int64_t r, std::int64_t g, std::int64_t b) {
  return QColor(static_cast<int>(r & 0xFF), static_cast<int>(g & 0xFF), static_cast<int>(b & 0xFF));
}

// The index is signed because callers may pass -1, the value index of a component that has no
// texts.
bool Shown(const PlacedComponent& c, std::int64_t j) {
  return j >= 0 && static_cast<std::uint64_t>(j) < c.Vars.size() &&
         c.Vars[static_cast<std::size_t>(j)].Shown;
}

const std::string& Text(const PlacedComponent& c, std::size_t j) {
  // The result is a reference, so the fallback has to outlive the call.
  static const std::string none;
  return j < c.Vars.size() ? c.Vars[j].Text : none;
}

class TextPass {
 public:
  TextPass(QPainter& painter, const Page& page, const PageState& state, const ViewArea& view,
           ElementStyle style)
      : painter_(painter),
        page_(page),
        state_(state),
        view_(view),
        style_(style),
        points_(LabelFontSize(page.Zoom)),
        height_(MeasureText(painter, "Arial", points_, "0").Height) {}

  void Run() {
    // Paper writes its texts whatever height was measured; the screen styles stop here when a line
    // has no height.
    if (style_ == ElementStyle::Paper)
      painter_.setBrush(Qt::NoBrush);
    else if (height_ <= 0)
      return;
    // Boxed calls drop j, since a colour box writes its text 0.
    ForEachShownText(page_, state_, style_,
                     [this](const PlacedComponent& c, std::size_t j, const QColor& color,
                            bool boxed) { boxed ? DrawBoxedText(c) : Draw(c, j, color); });
  }

 private:
  // The text's top-left corner on the view, or nothing when it cannot reach the view.
  bool Place(const PlacedComponent& c, std::size_t j, const std::string& text, QPoint& at) const {
    UnitPoint offset = j < c.Vars.size() ? c.Vars[j].Offset : UnitPoint{};
    std::int64_t x = Placement(std::int64_t{c.Position.X} + offset.X, page_.Zoom);
    std::int64_t y = Placement(std::int64_t{c.Position.Y} + offset.Y, page_.Zoom);
    if (!view_.KeepsAll) {
      // The cheap tests come first, and the width is measured only for a text that starts left of
      // the view. With the view's left edge at 100, a text at 60 that is 30 wide ends at 90 and is
      // skipped; one 45 wide is drawn.
      if (x > view_.Right || y > view_.Bottom || y + height_ < view_.Top) return false;
      if (x < view_.Left && x + MeasureText(painter_, "Arial", points_, text).Width < view_.Left)
        return false;
    }
    at = ViewPoint(x - view_.Left, y - view_.Top);
    return true;
  }

  void Draw(const PlacedComponent& c, std::size_t j, const QColor& color) {
    const std::string& text = Text(c, j);
    QPoint at;
    if (!Place(c, j, text, at)) return;
    TextOutRotated(painter_, at.x(), at.y(), 0, "Arial", text, points_, color);
  }

  // A colour box: text 0 on a box of the colour of texts 1 to 3, written in its inverse.
  void DrawBoxedText(const PlacedComponent& c) {
    const std::string& text = Text(c, 0);
    QPoint at;
    if (!Place(c, 0, text, at)) return;
    // A part that is not a number counts as 0. The low-byte cut in ColorOfParts keeps the two
    // colours inverse even out of range: a part of 300 gives 44 in the box and 255 - 300 = -45,
    // cut to 211, in the text, and 44 + 211 is 255.
    auto part = [&](std::size_t k) { return std::int64_t{TryStrToInt(Text(c, k)).value_or(0)}; };
    TextSize cell = MeasureText(painter_, "Arial", points_, text);
    painter_.fillRect(QRect(at, QSize(cell.Width, cell.Height)),
                      ColorOfParts(part(1), part(2), part(3)));
    TextOutRotated(painter_, at.x(), at.y(), 0, "Arial", text, points_,
                   ColorOfParts(255 - part(1), 255 - part(2), 255 - part(3)));
  }

  QPainter& painter_;
  const Page& page_;
  const PageState& state_;
  const ViewArea& view_;
  ElementStyle style_;
  // Must stay declared before height_, whose initializer reads it.
  std::int64_t points_;
  std::int64_t height_;
};

// Tests the box around the whole wire, so a bent wire whose lines pass outside the view may still
// be drawn, but one that crosses it is not missed.
bool WireMeets(const Wire& wire, const ViewArea& view, std::int64_t margin) {
  if (wire.LinePoints.empty()) return false;
  PixelRect box{wire.LinePoints[0].X, wire.LinePoints[0].Y, wire.LinePoints[0].X,
                wire.LinePoints[0].Y};
  for (const PixelPoint& p : wire.LinePoints) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::max(box.Bottom, p.Y);
  }
  // The view is widened by the bus pen's width, because a wide line inks pixels beyond its points.
  ViewArea wide{view.Left - margin, view.Top - margin, view.Right + margin, view.Bottom + margin,
                view.KeepsAll};
  return wide.Meets(box);
}

// On paper the single colour stops at the wires.
void PaintWires(QPainter& painter, const Page& page, const ViewSettings& settings,
                const ViewArea& view, ElementStyle style) {
  const bool alone = settings.AloneMode && style != ElementStyle::Paper;
  const QColor color = ColorFromWord(alone ? settings.AloneColor : settings.WireColor);
  const int busWidth = static_cast<int>(BusWidth(page.Zoom));
  const QPen plain(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  const QPen bus(color, busWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setBrush(Qt::NoBrush);
  QPolygon line;
  for (const Wire& wire : page.Data.Wires) {
    if (!WireMeets(wire, view, busWidth)) continue;
    line.resize(0);
    for (const PixelPoint& p : wire.LinePoints)
      line.append(ViewPoint(p.X - view.Left, p.Y - view.Top));
    painter.setPen(wire.IsBus ? bus : plain);
    painter.drawPolyline(line);
  }
}

}  // namespace

void ForEachShownText(
    const Page& page, const PageState& state, ElementStyle style,
    const std::function<void(const PlacedComponent&, std::size_t, const QColor&, bool)>& write) {
  const bool screen = style != ElementStyle::Paper;
  const QColor textColor = ColorFromWord(state.TextColor);
  const QColor red = ColorFromWord(kRedWord);
  for (const PlacedComponent& c : page.Data.Components) {
    if (screen && c.TextsHidden) continue;
    const auto count = static_cast<std::int64_t>(c.Vars.size());
    // k is the index of the value text, or the text count for negative kinds, which have none. A
    // component of kind 139 with three texts has k = 2: texts 0 and 1 are plain and text 2 is the
    // value.
    const std::int64_t k = c.KindCode < 0 ? count : count - 1;
    if (state.ShowTexts) {
      // The boxed call is made without looking at the text's Shown flag or at how many texts there
      // are, so write must check the index itself.
      if (screen && c.KindCode == -21)
        write(c, 0, textColor, true);
      else
        for (std::int64_t j = 0; j < k; ++j)
          if (Shown(c, j)) write(c, static_cast<std::size_t>(j), textColor, false);
    }
    if (state.ShowValue && c.KindCode > 0 && Shown(c, k))
      write(c, static_cast<std::size_t>(k), red, false);
  }
}

void PrepareElements(Page& page, const ViewSettings& settings) {
  // PaintPreparedElements returns on the same test, so a page without a positive zoom is neither
  // changed nor drawn.
  if (page.Zoom <= 0) return;
  ApplyColorPass(page.Data, settings.WireColor, page.Zoom);
  for (PlacedComponent& c : page.Data.Components)
    ApplyIndicatorStates(c);
}

// The tint draws in the alone colour whatever the settings say.
void PaintPreparedElements(QPainter& painter, const Page& page, const ViewSettings& settings,
                           const PageState& state, QSize viewSize, ElementStyle style) {
  if (page.Zoom <= 0) return;
  ViewSettings used = settings;
  used.AloneMode = settings.AloneMode || style == ElementStyle::Tint;
  // The passes change pen and brush freely; the caller gets its own back at the end.
  painter.save();
  // Scroll (100, 50) with a 400 by 300 view gives 100 to 500 across and 50 to 350 down. The far
  // edges lie one pixel past the view, so the tests err towards drawing.
  const ViewArea view{state.ScrollX, state.ScrollY, std::int64_t{state.ScrollX} + viewSize.width(),
                      std::int64_t{state.ScrollY} + viewSize.height(),
                      style == ElementStyle::Paper};
  PaintSymbols(painter, page, used, view, style);
  TextPass(painter, page, state, view, style).Run();
  PaintWires(painter, page, used, view, style);
  painter.restore();
}

void PaintElements(QPainter& painter, Page& page, const ViewSettings& settings, QSize viewSize,
                   ElementStyle style) {
  PrepareElements(page, settings);
  PaintPreparedElements(painter, page, settings, page.State, viewSize, style);
}

}  // namespace kalvaro
