#include "viewer/sheet/sheet_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "drawing/sheet_painter.h"
#include "library/document.h"
#include "model/symbols/component_hit.h"
#include "model/symbols/units.h"
#include "viewer/sheet/component_speech.h"
#include "viewer/sheet/sheet_accessible.h"
#include "viewer/sheet/sheet_canvas.h"
#include "viewer/sheet/view_zoom.h"
#include "viewer/sheet/zoom_cursors.h"
#include "viewer/sheet/zoom_gesture.h"

namespace kalvaro {
namespace {

constexpr int kTimerIntervalMs = 1;
constexpr int kLargeChange = 100;
constexpr int kWheelNotch = 120;
constexpr int kWheelStepsPerNotch = 3;
constexpr std::int32_t kSubModelKind = 600;
constexpr std::int32_t kSubModelInstanceKind = 601;

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The position in grid steps, two decimals with the user's decimal separator and, as "%f"
// prints it, no grouping of thousands.
QString GridSteps(const char* label, std::int64_t sheetPixels, std::int32_t zoom) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return QString::fromLatin1(label) +
         locale.toString(static_cast<double>(sheetPixels) / zoom, 'f', 2);
}

// The zero-based grid cell: cell k is the half-open range (k * zoom, (k + 1) * zoom].
std::int64_t GridCell(std::int64_t sheetPixels, std::int32_t zoom) {
  return CeilDiv(sheetPixels, zoom) - 1;
}

}  // namespace

struct SheetView::State {
  SheetView* View;
  Document& Doc;
  QScrollBar* BarX = nullptr;
  QScrollBar* BarY = nullptr;
  QTimer* Timer = nullptr;
  int ScrollTicks = 0;
  SheetCanvas Canvas;
  qreal PixelRatio = 0;  // 0: the screen's
  QSize Area;            // the view less its showing bars
  // How far the view may show beyond the sheet's edges, at SlackZoom: Zoom to Fit centres a
  // drawing that lies near them. Another zoom or page drops it.
  QMargins Slack;
  std::int32_t SlackZoom = 0;
  PointerTool Tool = PointerTool::Default;
  bool Hand = false;
  int HoverIndex = -1;
  std::int64_t PointerSheetX = 0;
  std::int64_t PointerSheetY = 0;
  QMenu* Popup = nullptr;
  QAction* Description = nullptr;
  int Repaints = 0;
  ZoomGesture Gesture;
  // Qt follows a double-click with one more release; with the pointer tool it is not a
  // click of its own.
  bool SkipRelease = false;
  // The keyboard's cursor on the page (-1: the sheet itself) and the reading order it walks,
  // made when first needed for the page on show.
  int Cursor = -1;
  std::vector<int> Order;

  State(SheetView* view, Document& document) : View(view), Doc(document) {}

  const Page& Shown() const { return Doc.CurrentPage(); }
  const ViewSettings& Settings() const { return Doc.Settings(); }

  bool OwnsBar(const QScrollBar* bar) const { return bar->parentWidget() == View; }

  // The sheet's fit into the area at the zoom on show; the fit keeps the page's scroll
  // offsets inside the overflow.
  SheetFit Fit() {
    Area = AreaAt(Settings().Zoom);
    if (SlackZoom != Settings().Zoom) Slack = QMargins();
    PageState state = Shown().State;
    const SheetFit fit = FitSheetToView(state, Settings().Zoom, Area, Slack);
    Doc.SetScroll(state.ScrollX, state.ScrollY);
    return fit;
  }

  // The area the sheet is seen through at a zoom: the view less the bars it holds that would
  // show. A bar that shows narrows the other axis, which may make that one overflow too, so
  // the fit is redone until the bars settle (at most twice more).
  QSize AreaAt(std::int32_t zoom) const {
    const int barWidth = OwnsBar(BarY) ? BarY->sizeHint().width() : 0;
    const int barHeight = OwnsBar(BarX) ? BarX->sizeHint().height() : 0;
    bool barX = false, barY = false;
    QSize area;
    for (int pass = 0; pass < 3; ++pass) {
      area = QSize(std::max(0, View->width() - (barY ? barWidth : 0)),
                   std::max(0, View->height() - (barX ? barHeight : 0)));
      PageState probe = Shown().State;
      const SheetFit fit = FitSheetToView(probe, zoom, area);
      const bool needX = fit.OverflowX > 0, needY = fit.OverflowY > 0;
      if (needX == barX && needY == barY) break;
      barX = needX;
      barY = needY;
    }
    return area;
  }

  // The program's own setting of the bars is not a scroll change: the offsets it writes are
  // the ones just painted, so the timer must not repaint them again.
  void SetBars(const SheetFit& fit) {
    const QSignalBlocker blockX(BarX), blockY(BarY);
    SetBar(*BarX, fit.OverflowX, Shown().State.ScrollX);
    SetBar(*BarY, fit.OverflowY, Shown().State.ScrollY);
  }

  void SetBar(QScrollBar& bar, std::int64_t overflow, std::int32_t scroll) {
    bar.setRange(std::min(scroll, 0), ClampToInt(std::max<std::int64_t>(overflow, scroll)));
    bar.setSingleStep(std::max(Settings().Zoom, 1));
    bar.setPageStep(kLargeChange);
    bar.setValue(scroll);
    bar.setVisible(overflow > 0);
  }

  void LayOutBars() {
    const int w = View->width(), h = View->height();
    const bool showX = OwnsBar(BarX) && !BarX->isHidden();
    const bool showY = OwnsBar(BarY) && !BarY->isHidden();
    const int barWidth = BarY->sizeHint().width(), barHeight = BarX->sizeHint().height();
    if (showX) BarX->setGeometry(0, h - barHeight, w - (showY ? barWidth : 0), barHeight);
    if (showY) BarY->setGeometry(w - barWidth, 0, barWidth, h - (showX ? barHeight : 0));
  }

  qreal Ratio() const { return PixelRatio > 0 ? PixelRatio : View->devicePixelRatioF(); }

  CanvasScene Scene(const SheetFit& fit) {
    return {&Doc.PageToPaint(), &Settings(), fit, Area, Ratio(), View->palette().window()};
  }

  // scrolled: only the scroll offsets changed since the last picture, if the canvas can
  // tell it was nothing else.
  void Repaint(bool scrolled = false) {
    const SheetFit fit = Fit();
    SetBars(fit);
    LayOutBars();
    if (scrolled)
      Canvas.ScrollTo(Scene(fit));
    else
      Canvas.PaintAll(Scene(fit));
    ++Repaints;
    View->update();
  }

  void ScrollChanged() {
    ScrollTicks = 0;
    Timer->start();
  }

  // The first tick after the last scroll change only counts; the next one repaints. So a
  // drag of a bar repaints once per pause, not once per position.
  void Tick() {
    if (ScrollTicks > 0) {
      Doc.SetScroll(BarX->value(), BarY->value());
      Repaint(true);
      Timer->stop();
    }
    ++ScrollTicks;
  }

  bool Step(bool in) {
    if (!Doc.StepZoom(in)) return false;
    Repaint();
    return true;
  }

  void SetScroll(std::int64_t x, std::int64_t y) {
    Doc.SetScroll(ClampToInt(std::max<std::int64_t>(x, 0)),
                  ClampToInt(std::max<std::int64_t>(y, 0)));
  }

  // One step in or out that keeps the sheet point under a view position where it is.
  void StepAt(QPoint position, bool in) {
    const std::int32_t from = Settings().Zoom;
    const std::int64_t scrollX = Shown().State.ScrollX, scrollY = Shown().State.ScrollY;
    if (!Doc.StepZoom(in)) return;
    const std::int32_t to = Settings().Zoom;
    SetScroll(ScrollKeepingPoint(position.x(), scrollX, from, to),
              ScrollKeepingPoint(position.y(), scrollY, from, to));
    Repaint();
    emit View->ZoomChanged(to);
  }

  // The largest step that fits the drawing into the view with a grid step around it, the
  // drawing centred. The bars that the new zoom needs narrow the view first.
  void ZoomToFit() {
    std::optional<SheetBox> extent = DrawnExtent(Shown(), Doc.Measure());
    if (!extent) return;
    const std::int32_t at = Shown().Zoom;
    std::int32_t zoom = FitZoom(*extent, at, View->size());
    while (zoom > kZoomBase && !FitsAt(*extent, at, zoom, AreaAt(zoom)))
      zoom -= kZoomBase;
    Doc.ZoomTo(zoom);
    extent = DrawnExtent(Shown(), Doc.Measure());
    if (!extent) return;
    const QSize area = AreaAt(Settings().Zoom);
    const std::int64_t x = ScrollCentring(extent->Left, extent->Right, area.width());
    const std::int64_t y = ScrollCentring(extent->Top, extent->Bottom, area.height());
    Slack = SlackFor(x, y, area);
    SlackZoom = Settings().Zoom;
    Doc.SetScroll(ClampToInt(x), ClampToInt(y));
    Repaint();
    emit View->ZoomChanged(Settings().Zoom);
  }

  // What the view must show beyond the sheet's edges to scroll to (x, y).
  QMargins SlackFor(std::int64_t x, std::int64_t y, QSize area) const {
    PageState probe = Shown().State;
    const SheetFit fit = FitSheetToView(probe, Settings().Zoom, area);
    auto beyond = [](std::int64_t v) { return ClampToInt(std::max<std::int64_t>(v, 0)); };
    return QMargins(beyond(-x), beyond(-y), beyond(x - fit.OverflowX), beyond(y - fit.OverflowY));
  }

  // The zoom the zoom box calls 100%, about the view's centre.
  void ZoomToActualSize() {
    const QPoint centre(Area.width() / 2, Area.height() / 2);
    const std::int32_t from = Settings().Zoom;
    const std::int64_t scrollX = Shown().State.ScrollX, scrollY = Shown().State.ScrollY;
    if (Doc.ZoomTo(kActualSizeZoom))
      SetScroll(ScrollKeepingPoint(centre.x(), scrollX, from, kActualSizeZoom),
                ScrollKeepingPoint(centre.y(), scrollY, from, kActualSizeZoom));
    Repaint();
    emit View->ZoomChanged(Settings().Zoom);
  }

  int LastIndex() const {
    const auto size = static_cast<std::int64_t>(Shown().Data.Components.size());
    return static_cast<int>(size - 1);
  }

  int FindComponent(std::int64_t x, std::int64_t y) const {
    return ComponentAt(Shown().Data.Components, x, y);
  }

  bool HoverValid() const { return HoverIndex >= 0 && HoverIndex <= LastIndex(); }

  const PlacedComponent& Hovered() const {
    return Shown().Data.Components[static_cast<std::size_t>(HoverIndex)];
  }

  void SetHand(bool hand) {
    Hand = hand;
    Description->setEnabled(hand);
  }

  void Hover(const QPoint& globalPos) {
    View->setToolTip(QString());
    const int found = FindComponent(PointerSheetX, PointerSheetY);
    if (found < 0) {
      View->setCursor(Qt::ArrowCursor);
      SetHand(false);
      if (QToolTip::isVisible()) QToolTip::hideText();
      emit View->HoverNameChanged(QString());
      return;
    }
    const QString name =
        QString::fromStdString(Shown().Data.Components[static_cast<std::size_t>(found)].Name);
    View->setCursor(Qt::PointingHandCursor);
    View->setToolTip(name);
    if (QToolTip::isVisible() && QToolTip::text() != name)
      QToolTip::showText(globalPos, name, View);
    HoverIndex = found;
    SetHand(true);
    emit View->HoverNameChanged(name);
  }

  // A new page keeps nothing of the last one's components.
  void ForgetPage() {
    Cursor = -1;
    Order.clear();
    HoverIndex = -1;
    SetHand(false);
  }

  const std::vector<int>& ReadingOrderNow() {
    if (Order.size() != Shown().Data.Components.size())
      Order = ReadingOrder(Shown().Data.Components, Shown().Zoom);
    return Order;
  }

  // The cursor's component shows as the pointer's hover does: its name in the status bar and
  // the popup's Description for it.
  void ShowCursor() {
    if (Cursor < 0 || Cursor > LastIndex()) return;
    HoverIndex = Cursor;
    SetHand(true);
    emit View->HoverNameChanged(QString::fromStdString(Hovered().Name));
    KeepInView(Hovered().Bounds);
  }

  // A component out of view or at its edge is brought to the view's middle.
  void KeepInView(const PixelRect& box) {
    const PageState& state = Shown().State;
    const QRect view(state.ScrollX, state.ScrollY, Area.width(), Area.height());
    const QRect part(QPoint(ClampToInt(box.Left), ClampToInt(box.Top)),
                     QPoint(ClampToInt(box.Right), ClampToInt(box.Bottom)));
    if (view.contains(part)) return;
    SetScroll(part.center().x() - std::int64_t{Area.width()} / 2,
              part.center().y() - std::int64_t{Area.height()} / 2);
    Repaint();
  }

  // One step of the cursor in reading order; false when it would leave the page.
  bool StepCursor(bool forward) {
    const std::vector<int>& order = ReadingOrderNow();
    const auto at = std::find(order.begin(), order.end(), Cursor);
    std::ptrdiff_t place = at == order.end() ? -1 : at - order.begin();
    place += forward ? 1 : -1;
    if (at == order.end() && !forward) return false;
    if (place >= static_cast<std::ptrdiff_t>(order.size())) return false;
    View->SetKeyboardCursor(place < 0 ? -1 : order[static_cast<std::size_t>(place)]);
    return true;
  }

  void Scroll(QScrollBar& bar, QAbstractSlider::SliderAction action) {
    if (!bar.isHidden()) bar.triggerAction(action);
  }

  // Enter on the cursor's component acts as a double-click on it.
  void OpenCursor() {
    if (Cursor < 0 || Cursor > LastIndex()) return;
    const PlacedComponent& component = Shown().Data.Components[static_cast<std::size_t>(Cursor)];
    if (component.KindCode == kSubModelKind || component.KindCode == kSubModelInstanceKind)
      emit View->SubModelRequested(QString::fromStdString(component.Name));
    else
      emit View->DescriptionRequested(Cursor);
  }

  void ShowPopup(QPoint globalPos) {
    if (Cursor >= 0) ShowCursor();
    Popup->exec(globalPos);
  }

  void MakePopup() {
    Popup = new QMenu(View);
    QAction* next = Popup->addAction(QStringLiteral("Get Next Page"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QObject::connect(next, &QAction::triggered, View, &SheetView::NextRequested);
    QAction* prev = Popup->addAction(QStringLiteral("Get Prev Page"));
    prev->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(prev, &QAction::triggered, View, &SheetView::PrevRequested);
    Popup->addSeparator();
    Description = Popup->addAction(QStringLiteral("Description"));
    Description->setEnabled(false);
    QObject::connect(Description, &QAction::triggered, View, [this] {
      if (HoverValid()) emit View->DescriptionRequested(HoverIndex);
    });
    // The zoom steps, so that the keyboard's menu offers them too.
    Popup->addSeparator();
    QObject::connect(Popup->addAction(tr("Zoom In")), &QAction::triggered, View,
                     &SheetView::ZoomIn);
    QObject::connect(Popup->addAction(tr("Zoom Out")), &QAction::triggered, View,
                     &SheetView::ZoomOut);
    QObject::connect(Popup->addAction(tr("Zoom to Fit")), &QAction::triggered, View,
                     &SheetView::ZoomToFit);
  }
};

SheetView::SheetView(Document& document, QWidget* parent)
    : QWidget(parent), state_(std::make_unique<State>(this, document)) {
  State& s = *state_;
  s.BarX = new QScrollBar(Qt::Horizontal, this);
  s.BarY = new QScrollBar(Qt::Vertical, this);
  s.BarX->setAccessibleName(tr("Scroll the page sideways"));
  s.BarY->setAccessibleName(tr("Scroll the page up and down"));
  s.BarX->hide();
  s.BarY->hide();
  connect(s.BarX, &QScrollBar::valueChanged, this, [this] { state_->ScrollChanged(); });
  connect(s.BarY, &QScrollBar::valueChanged, this, [this] { state_->ScrollChanged(); });
  s.Timer = new QTimer(this);
  s.Timer->setInterval(kTimerIntervalMs);
  connect(s.Timer, &QTimer::timeout, this, [this] { state_->Tick(); });
  s.MakePopup();
  // A scroll step moves the picture only while nothing else changed.
  const auto invalidate = [this] { state_->Canvas.Invalidate(); };
  connect(&document, &Document::PageChanged, this, invalidate);
  connect(&document, &Document::SettingsChanged, this, invalidate);
  connect(&document, &Document::SettingsReplaced, this, invalidate);
  connect(&document, &Document::PageEmptied, this, &SheetView::StartRepaintTimer);
  for (auto replaced : {&Document::PageEmptied, &Document::PageReplaced})
    connect(&document, replaced, this, [this] {
      state_->ForgetPage();
      TellPageChanged(*this);
    });
  InstallSheetAccessible();
  setMouseTracking(true);
  // A click or Tab gives the sheet the keyboard: its own keys (Home, Zoom to Fit) work there
  // only, so the tree keeps them while it has the focus.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

SheetView::~SheetView() = default;

void SheetView::ShowLoadedPage() {
  state_->Slack = QMargins();
  RepaintView();
}

void SheetView::RepaintView() {
  state_->Repaint();
}

void SheetView::RepaintScrolled() {
  state_->Repaint(true);
}

void SheetView::StartRepaintTimer() {
  state_->Canvas.Invalidate();
  state_->Timer->start();
}

void SheetView::SetTool(PointerTool tool) {
  State& s = *state_;
  s.Tool = tool;
  switch (tool) {
    case PointerTool::Default:
      setCursor(Qt::ArrowCursor);
      break;
    case PointerTool::ZoomIn:
      setCursor(ZoomInCursor(s.Ratio()));
      break;
    case PointerTool::ZoomOut:
      setCursor(ZoomOutCursor(s.Ratio()));
      break;
  }
  s.SetHand(false);
  setToolTip(QString());
}

PointerTool SheetView::Tool() const {
  return state_->Tool;
}

void SheetView::ZoomIn() {
  state_->Step(true);
  emit ZoomChanged(state_->Settings().Zoom);
}

void SheetView::ZoomOut() {
  state_->Step(false);
  emit ZoomChanged(state_->Settings().Zoom);
}

void SheetView::ZoomToFit() {
  state_->ZoomToFit();
}

void SheetView::ZoomToActualSize() {
  state_->ZoomToActualSize();
}

int SheetView::HoverIndex() const {
  return state_->HoverIndex;
}

bool SheetView::OverComponent() const {
  return state_->Hand;
}

const TextMeasure& SheetView::Measure() const {
  return state_->Doc.Measure();
}

QScrollBar* SheetView::HorizontalBar() const {
  return state_->BarX;
}

QScrollBar* SheetView::VerticalBar() const {
  return state_->BarY;
}

QMenu* SheetView::PopupMenu() const {
  return state_->Popup;
}

QAction* SheetView::DescriptionAction() const {
  return state_->Description;
}

const QImage& SheetView::ViewImage() const {
  return state_->Canvas.Image();
}

const QRegion& SheetView::LastPainted() const {
  return state_->Canvas.LastPainted();
}

void SheetView::SetPixelRatio(qreal ratio) {
  state_->PixelRatio = ratio;
  RepaintView();
  if (state_->Tool != PointerTool::Default) SetTool(state_->Tool);
}

int SheetView::RepaintCount() const {
  return state_->Repaints;
}

void SheetView::paintEvent(QPaintEvent* /*event*/) {
  State& s = *state_;
  // The window moved to a screen of another ratio: the picture follows it.
  if (!s.Canvas.Image().isNull() && s.Canvas.Image().devicePixelRatio() != s.Ratio()) {
    s.Repaint();
    if (s.Tool != PointerTool::Default) SetTool(s.Tool);
  }
  QPainter painter(this);
  const QImage& image = s.Canvas.Image();
  painter.drawImage(0, 0, image);
  const QSize shown = image.deviceIndependentSize().toSize();
  const QBrush background = palette().window();
  if (shown.width() < width())
    painter.fillRect(QRect(shown.width(), 0, width() - shown.width(), height()), background);
  if (shown.height() < height())
    painter.fillRect(QRect(0, shown.height(), shown.width(), height() - shown.height()),
                     background);
  // The keyboard's cursor shows while the sheet has the window's keys.
  if (window()->focusWidget() == this && s.Cursor >= 0) {
    painter.setPen(QPen(palette().highlight(), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ComponentRect(s.Cursor).adjusted(-3, -3, 3, 3));
  }
}

void SheetView::resizeEvent(QResizeEvent* /*event*/) {
  RepaintView();
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
  State& s = *state_;
  const QPoint pos = event->position().toPoint();
  s.PointerSheetX = std::int64_t{pos.x()} + s.Shown().State.ScrollX;
  s.PointerSheetY = std::int64_t{pos.y()} + s.Shown().State.ScrollY;
  const std::int32_t zoom = s.Settings().Zoom;
  if (zoom > 0) {
    emit PointerMoved(GridSteps("X= ", s.PointerSheetX, zoom),
                      GridSteps("Y= ", s.PointerSheetY, zoom),
                      QStringLiteral("Current: (%1,%2)")
                          .arg(GridCell(s.PointerSheetX, zoom))
                          .arg(GridCell(s.PointerSheetY, zoom)));
  }
  if (s.Tool == PointerTool::Default) s.Hover(event->globalPosition().toPoint());
  s.Description->setEnabled(s.Hand);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
  State& s = *state_;
  if (event->button() != Qt::LeftButton) return;
  if (s.SkipRelease) {
    s.SkipRelease = false;
    return;
  }
  if (!rect().contains(event->position().toPoint())) return;
  if (s.Tool == PointerTool::ZoomIn) s.Step(true);
  if (s.Tool == PointerTool::ZoomOut) s.Step(false);
  emit ZoomChanged(s.Settings().Zoom);
}

void SheetView::mouseDoubleClickEvent(QMouseEvent* event) {
  State& s = *state_;
  if (event->button() != Qt::LeftButton) return;
  // A zoom tool takes quick clicks one by one: the release after the double-click zooms.
  if (s.Tool != PointerTool::Default) return;
  s.SkipRelease = true;
  if (!s.Hand || !s.HoverValid()) return;
  const PlacedComponent& component = s.Hovered();
  if (component.KindCode == kSubModelKind || component.KindCode == kSubModelInstanceKind) {
    emit SubModelRequested(QString::fromStdString(component.Name));
    return;
  }
  emit DescriptionRequested(s.HoverIndex);
}

// From the keyboard the menu opens at the cursor's component, else at the view's middle.
void SheetView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard) {
    state_->Popup->exec(event->globalPos());
    return;
  }
  OpenMenuAtCursor();
}

void SheetView::OpenMenuAtCursor() {
  const int cursor = state_->Cursor;
  const QRect area = cursor >= 0 ? ComponentRect(cursor) & rect() : rect();
  state_->ShowPopup(mapToGlobal(area.isEmpty() ? rect().center() : area.center()));
}

void SheetView::keyPressEvent(QKeyEvent* event) {
  State& s = *state_;
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Left:
      s.Scroll(*s.BarX, QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      s.Scroll(*s.BarX, QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Up:
      s.Scroll(*s.BarY, QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      s.Scroll(*s.BarY, QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      s.Scroll(*s.BarY, QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      s.Scroll(*s.BarY, QAbstractSlider::SliderPageStepAdd);
      break;
    case Qt::Key_End:
      s.Scroll(*s.BarY, QAbstractSlider::SliderToMaximum);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      s.OpenCursor();
      break;
    case Qt::Key_Escape:
      if (s.Cursor < 0) return QWidget::keyPressEvent(event);
      SetKeyboardCursor(-1);
      break;
    case Qt::Key_Menu:
      OpenMenuAtCursor();
      break;
    case Qt::Key_F10:
      if (event->modifiers() != Qt::ShiftModifier) return QWidget::keyPressEvent(event);
      OpenMenuAtCursor();
      break;
    // Ctrl+Tab leaves the sheet at once, past its components.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!control) return QWidget::keyPressEvent(event);
      QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                  !(event->modifiers() & Qt::ShiftModifier));
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  event->accept();
}

// Tab walks the page's components in reading order before it leaves the sheet; Shift+Tab
// walks back to the sheet itself first.
bool SheetView::focusNextPrevChild(bool next) {
  if (window()->focusWidget() == this && state_->StepCursor(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

void SheetView::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
    state_->Cursor = -1;
  QWidget::focusInEvent(event);
  update();
}

void SheetView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void SheetView::OpenComponent(int index) {
  SetKeyboardCursor(index);
  state_->OpenCursor();
}

int SheetView::KeyboardCursor() const {
  return state_->Cursor;
}

void SheetView::SetKeyboardCursor(int index) {
  State& s = *state_;
  s.Cursor = index >= 0 && index <= s.LastIndex() ? index : -1;
  if (s.Cursor >= 0) s.ShowCursor();
  update();
  TellCursor(*this, s.Cursor);
}

QRect SheetView::ComponentRect(int index) const {
  const Page& page = state_->Shown();
  if (index < 0 || static_cast<std::size_t>(index) >= page.Data.Components.size()) return {};
  const PixelRect& box = page.Data.Components[static_cast<std::size_t>(index)].Bounds;
  const std::int64_t x = box.Left - std::int64_t{page.State.ScrollX};
  const std::int64_t y = box.Top - std::int64_t{page.State.ScrollY};
  return QRect(QPoint(ClampToInt(x), ClampToInt(y)),
               QPoint(ClampToInt(x + box.Right - box.Left), ClampToInt(y + box.Bottom - box.Top)));
}

const Page& SheetView::ShownPage() const {
  return state_->Shown();
}

QString SheetView::PageName() const {
  const std::string& file = state_->Doc.CurrentModelName();
  const std::size_t parts = state_->Shown().Data.Components.size();
  if (file.empty() && parts == 0) return tr("Empty page");
  QString model = QString::fromStdString(file);
  if (model.endsWith(QLatin1String(".mod"), Qt::CaseInsensitive)) model.chop(4);
  if (parts == 1) return tr("Page of %1, 1 part").arg(model);
  return tr("Page of %1, %2 parts").arg(model).arg(parts);
}

bool SheetView::event(QEvent* event) {
  if (event->type() != QEvent::NativeGesture) return QWidget::event(event);
  State& s = *state_;
  const auto* gesture = static_cast<QNativeGestureEvent*>(event);
  if (gesture->gestureType() == Qt::BeginNativeGesture) s.Gesture.Reset();
  if (gesture->gestureType() != Qt::ZoomNativeGesture) return QWidget::event(event);
  const int steps = s.Gesture.PinchSteps(gesture->value(), s.Settings().Zoom);
  if (steps != 0) s.StepAt(gesture->position().toPoint(), steps > 0);
  event->accept();
  return true;
}

void SheetView::wheelEvent(QWheelEvent* event) {
  State& s = *state_;
  const QPoint delta = event->angleDelta();
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = s.Gesture.WheelSteps(delta.y() != 0 ? delta.y() : delta.x());
    for (int i = 0; i < std::abs(steps); ++i)
      s.StepAt(event->position().toPoint(), steps > 0);
    event->accept();
    return;
  }
  // Some systems turn Shift+wheel into a sideways wheel already.
  const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
  const int notches = delta.y() != 0 ? delta.y() : delta.x();
  QScrollBar* bar = sideways ? s.BarX : s.BarY;
  if (notches == 0 || bar->isHidden()) {
    event->ignore();
    return;
  }
  const std::int64_t step = std::int64_t{notches} * bar->singleStep() * kWheelStepsPerNotch;
  bar->setValue(ClampToInt(bar->value() - step / kWheelNotch));
  event->accept();
}

}  // namespace kalvaro
