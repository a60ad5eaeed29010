#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"

class QAction;
class QImage;
class QRegion;
class QMenu;
class QScrollBar;
class QTimer;

namespace kalvaro {

enum class PointerTool { Default, ZoomIn, ZoomOut };

class Document;

// The sheet on the right of the main window: the page on show painted at the view zoom, with
// its own scroll bars (a burst of scroll changes repaints once, through a 1 ms timer), the
// pointer tools, hovering, the zoom steps and a keyboard cursor over the components; a screen
// reader reads it part by part (see SheetAccessible). It shows the document's page and settings,
// asks the document to scroll and zoom, and tells the window what the pointer did; it never loads
// a model itself.
//
// A plain widget with bars of its own rather than a QAbstractScrollArea: the bars are sized
// to the overflow of the page at the view's size, and their changes reach the page only
// through the repaint timer, which a scroll area's immediate scrollContentsBy would bypass.
class SheetView final : public QWidget {
  Q_OBJECT

 public:
  explicit SheetView(Document& document, QWidget* parent = nullptr);
  ~SheetView() override;

  // After a page was read: the scroll bars take the page's stored offsets, then a repaint.
  void ShowLoadedPage();
  // Sheet then elements, sized to the view; also sets the scroll bars' ranges.
  void RepaintView();
  // Starts the repaint timer as a scroll change does (the repaint comes on a later tick).
  void StartRepaintTimer();
  // The repaint of a scroll change: when nothing but the page's scroll offsets changed since
  // the last repaint, what stays in view moves and only the strips that come in are painted.
  void RepaintScrolled();

  void SetTool(PointerTool tool);
  PointerTool Tool() const;

  // One zoom step each: lays the page out again from the old zoom and repaints. ZoomOut does
  // nothing at zoom 5. Both emit ZoomChanged.
  void ZoomIn();
  void ZoomOut();
  // The drawing fitted into the view with a grid step to spare around it, and centred; the
  // zoom the zoom box shows as "100%" about the view's centre. Both emit ZoomChanged.
  void ZoomToFit();
  void ZoomToActualSize();

  // The component last found under the pointer (-1 before any), and whether the pointer is
  // over one now (the hand cursor).
  int HoverIndex() const;
  bool OverComponent() const;

  // The text measure the layout uses ("Arial" on the screen's canvas).
  const TextMeasure& Measure() const;

  QScrollBar* HorizontalBar() const;
  QScrollBar* VerticalBar() const;

  // The popup menu ("Get Next Page", "Get Prev Page", "Description") and its "Description"
  // item, enabled exactly while the hand shows.
  QMenu* PopupMenu() const;
  QAction* DescriptionAction() const;

  // The painted view as the last repaint left it (the visible area, bars excluded, at the
  // device's pixels with its ratio as the image's), and how many repaints there have been: a
  // burst of scroll changes must add one.
  const QImage& ViewImage() const;
  int RepaintCount() const;
  // The device pixels of ViewImage the last repaint painted: all of them, or only the strips
  // a scroll uncovered.
  const QRegion& LastPainted() const;

  // Paints at this many device pixels per logical pixel instead of the screen's ratio (0
  // follows the screen again), and repaints.
  void SetPixelRatio(qreal ratio);

  // The keyboard's cursor on the page: the component that Tab and Shift+Tab step to in
  // reading order (Ctrl+Tab leaves the sheet at once), shown as the pointer's hover shows it
  // and ringed while the sheet has the keys; Enter opens it as a double-click does. -1: none,
  // the sheet itself. A new page starts without one.
  int KeyboardCursor() const;
  void SetKeyboardCursor(int index);
  // The cursor put on a component and opened, as Enter does.
  void OpenComponent(int index);
  // The popup at the cursor's component, or at the view's middle without one.
  void OpenMenuAtCursor();
  // Where a component lies on the view, in view pixels (maybe outside it); empty for none.
  QRect ComponentRect(int index) const;
  // The page on show, and what a screen reader calls it: "Page of Top, 43 parts".
  const Page& ShownPage() const;
  QString PageName() const;

 signals:
  // Status bar panels 1 to 3 ("X= %f", "Y= %f", "Current: (%d,%d)").
  void PointerMoved(const QString& x, const QString& y, const QString& current);
  // Status bar panel 4: the name of the component under the pointer, or empty.
  void HoverNameChanged(const QString& name);
  // Edit_Zoom: after every click on the view and every zoom step.
  void ZoomChanged(int zoom);
  // A double-click on a sub-model component (kinds 600, 601): its Name.
  void SubModelRequested(const QString& name);
  // A double-click on any other component, or the popup's "Description".
  void DescriptionRequested(int componentIndex);
  // The popup's "Get Next Page" and "Get Prev Page".
  void NextRequested();
  void PrevRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The arrow and Page keys and End scroll, Enter opens the cursor's component, Escape leaves
  // it, Shift+F10 and the Menu key open the popup.
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Ctrl+wheel and pinches zoom in steps about the pointer; the plain wheel scrolls.
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kalvaro
