/*
 * Draws a model's page and its block symbol as SVG. DrawSitePage reads the page, picks the part of
 * the sheet to show, scrolls the page there and paints it, then inserts the component boxes and
 * the nets into the finished markup. Painting, boxes and nets take the same corner of the shown
 * part as their origin; otherwise the boxes would not lie over the parts they name. A component's
 * position on the page ties its description to its box. DrawSiteSymbol works apart from this: it
 * chooses a symbol, lays it out and paints that layout.
 */
#include "publish/site/site_drawing.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

#include "drawing/block_symbol_view.h"
#include "drawing/drawn_extent.h"
#include "drawing/page_painter.h"
#include "drawing/page_picture.h"
#include "drawing/page_reader.h"
#include "drawing/sheet_painter.h"
#include "model/formats/part_kinds.h"
#include "model/symbols/component_search.h"
#include "model/symbols/sub_model_components.h"
#include "publish/site/html_text.h"
#include "publish/site/site_nets.h"
#include "publish/site/svg_text.h"

namespace kalvaro {
namespace {

// Symbols are drawn at least at this zoom, as the command line draws them.
constexpr std::int32_t kSymbolZoom = 5;

bool IsSubModel(const PlacedComponent& component) {
  return component.KindCode == kSubModelKindCode || component.KindCode == kSubModelInstanceKindCode;
}

std::string KindText(const PlacedComponent& component) {
  if (IsSubModel(component)) return "sub-model";
  std::string name = PartKindName(component.KindCode);
  // Trailing blanks would show in the box title, as in "(AND )"; a name of blanks alone ends up
  // empty.
  while (!name.empty() && name.back() == ' ')
    name.pop_back();
  return name;
}

SiteComponent Describe(const PlacedComponent& component, int index) {
  SiteComponent described{
      index, ComponentLabel(component, component.Name), component.Name, KindText(component), {}};
  // Empty value texts are left out, so a position in Texts need not match the one in Vars.
  for (const ValueText& var : component.Vars)
    if (!var.Text.empty()) described.Texts.push_back(var.Text);
  return described;
}

// The sheet pixels the drawing covers with two grid steps around, or the whole sheet when
// it draws nothing.
QRect ShownPart(const Page& page, std::int32_t zoom, const TextMeasure& measure) {
  const QRect sheet(0, 0, static_cast<int>(SheetPixelWidth(page.State, zoom)),
                    static_cast<int>(SheetPixelHeight(page.State, zoom)));
  const std::optional<SheetBox> extent = DrawnExtent(page, measure);
  if (!extent) return sheet;
  // At zoom 5 the margin is 10 pixels: a drawing that starts at 4 would start at -6, which the
  // intersection with the sheet brings back to 0.
  const std::int64_t margin = 2 * std::int64_t{zoom};
  // QRect counts both corner points as inside: from 90 to 210 it is 121 pixels wide.
  const QRect drawn(
      QPoint(static_cast<int>(extent->Left - margin), static_cast<int>(extent->Top - margin)),
      QPoint(static_cast<int>(extent->Right + margin), static_cast<int>(extent->Bottom + margin)));
  const QRect shown = drawn.intersected(sheet);
  // A drawing wholly off the sheet leaves nothing to intersect, so the whole sheet is shown then
  // too.
  return shown.isEmpty() ? sheet : shown;
}

// The window gives a point to the component that encloses no other there, else to the
// lowest index. Boxes stacked from the largest to the smallest, and among equal ones from
// the highest index down, give the topmost box the same component.
std::vector<int> StackingOrder(const std::vector<PlacedComponent>& components) {
  std::vector<int> order(components.size());
  std::iota(order.begin(), order.end(), 0);
  auto area = [&](int i) {
    const PixelRect& r = components[static_cast<std::size_t>(i)].Bounds;
    // The product needs 64 bits: sides of 50000 by 50000 pixels give 2500000000, more than a
    // 32-bit int holds.
    return std::int64_t{r.Right - r.Left} * std::int64_t{r.Bottom - r.Top};
  };
  // SVG paints later elements on top. Areas 100, 400 and 100 give the order 1, 2, 0: the large box
  // lies at the bottom, and of the two equal ones index 0 ends topmost.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return area(a) != area(b) ? area(a) > area(b) : a > b; });
  return order;
}

std::string HitBox(const PlacedComponent& component, const SiteComponent& described, QPoint origin,
                   const std::string& link) {
  const PixelRect& r = component.Bounds;
  std::string title = described.Label;
  // Label "A1", symbol "X" and kind "AND" give "A1 · X (AND)"; a symbol equal to the label is not
  // repeated.
  if (described.Symbol != described.Label) title += " \u00b7 " + described.Symbol;
  title += " (" + described.Kind + ")";
  std::string box = "<rect class=\"hit\" id=\"c" + std::to_string(described.Index) + "\" x=\"" +
                    std::to_string(r.Left - origin.x()) + "\" y=\"" +
                    std::to_string(r.Top - origin.y()) + "\" width=\"" +
                    std::to_string(std::max(r.Right - r.Left, 1)) + "\" height=\"" +
                    std::to_string(std::max(r.Bottom - r.Top, 1)) + "\"><title>" +
                    HtmlEscape(title) + "</title></rect>";
  if (link.empty()) return box;
  return "<a class=\"sub\" href=\"" + HtmlEscape(link) + "\">" + box + "</a>";
}

std::string HitLayer(const Page& page, const std::vector<SiteComponent>& described, QPoint origin,
                     const std::function<std::string(const std::string&)>& pageOf) {
  std::string layer = "<g class=\"hits\">";
  // The boxes are written in stacking order, but described is read by page index, so it must hold
  // one entry per component in page order.
  for (int i : StackingOrder(page.Data.Components)) {
    const auto at = static_cast<std::size_t>(i);
    const PlacedComponent& component = page.Data.Components[at];
    // An empty link, from pageOf or for a part that is no sub-model, leaves a plain box.
    layer += HitBox(component, described[at], origin,
                    IsSubModel(component) ? pageOf(component.Name) : std::string());
  }
  return layer + "</g>";
}

}  // namespace

SiteDrawing DrawSitePage(const ModelRecord& model, const ViewSettings& settings,
                         const TextMeasure& measure,
                         const std::function<std::string(const std::string&)>& pageOf) {
  Page page = ReadModelPage(model, settings.Zoom, measure);
  const QRect shown = ShownPart(page, settings.Zoom, measure);
  // Scrolling to the corner makes the picture start there. With the corner at x 90, a component at
  // 130 is painted at 40, where HitBox puts its box too.
  page.State.ScrollX = shown.left();
  page.State.ScrollY = shown.top();
  SiteDrawing drawing;
  for (std::size_t i = 0; i < page.Data.Components.size(); ++i)
    drawing.Components.push_back(Describe(page.Data.Components[i], static_cast<int>(i)));
  drawing.Svg = SvgMarkup(
      shown.size(), [&](QPainter& painter) { PaintPage(painter, page, settings, shown.size()); },
      model.FileName);
  // The nets come last, over the parts: a wire is found where it runs over a part's area, and
  // Tab reaches the nets after the drawing's links.
  const std::string nets = NetLayer(page, shown.topLeft());
  drawing.HasNets = !nets.empty();
  // The last closing tag ends the outermost element, so what goes in before it lies above all that
  // was painted.
  const std::size_t end = drawing.Svg.rfind("</svg>");
  if (end != std::string::npos)
    drawing.Svg.insert(end,
                       HitLayer(page, drawing.Components, shown.topLeft(), pageOf) + nets + "\n");
  return drawing;
}

SiteSymbol DrawSiteSymbol(const ModelRecord& model, const ViewSettings& settings,
                          const TextMeasure& measure) {
  const BlockSymbolChoice choice =
      ChooseBlockSymbol(model, settings.Method, BlockSymbolLabelWidth(measure));
  // A zoom of 3 is raised to 5, while one of 8 stays 8.
  const WholeBlockSymbol layout = LayOutWholeBlockSymbol(
      choice.Text, std::max(settings.Zoom, kSymbolZoom), settings, kPictureDpi);
  SiteSymbol symbol;
  symbol.Svg = SvgMarkup(
      layout.Picture,
      [&](QPainter& painter) { DrawWholeBlockSymbol(painter, layout, choice.Text, settings); },
      model.FileName);
  if (choice.SavedSymbolMissing) symbol.Note = kNoSavedSymbolNote;
  return symbol;
}

}  // namespace kalvaro
