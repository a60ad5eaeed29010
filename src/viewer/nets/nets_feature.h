#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>

#include "model/nets/net_lookup.h"

class QAction;
class QLabel;
class QMainWindow;

namespace kalvaro {

class Document;
class NetOverlay;
class NetsReport;
class SheetView;

// What the wires of the page on show join. Pointing at a wire or a pin names its net in the
// status bar; a click on one lights the whole net up until Esc, another click or another
// page; "Highlight Net" does it from the menus, at the pointer, or at the keyboard's cursor,
// where each use steps to the net of the part's next pin. The nets report lists them all.
class NetsFeature final : public QObject {
  Q_OBJECT

 public:
  // The status panel goes into window's status bar; the report shows over window.
  NetsFeature(Document& document, SheetView& sheet, QMainWindow& window);
  ~NetsFeature() override;

  // The net at the keyboard's cursor (its next pin's), else the one last pointed at.
  void HighlightNet();
  void ShowNetsReport();
  // A net of the page on show by its index; nothing puts the highlight out.
  void Highlight(std::optional<std::size_t> net);

  std::optional<std::size_t> Highlighted() const;
  // What the status panel says: "Net CLKG: 4 pins, 3 wires", or of a pin on no net.
  QString StatusText() const;
  NetOverlay* Overlay() const { return overlay_; }
  NetsReport* Report() const { return report_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<NetHit> HitAtView(const QPoint& position) const;
  void Point(const std::optional<NetHit>& hit);
  void HighlightHit(const std::optional<NetHit>& hit);
  void HighlightCursorPin(std::size_t component);
  void Tell(const QString& text);
  void FollowPage();

  Document& document_;
  SheetView& sheet_;
  QLabel* panel_;
  NetOverlay* overlay_;
  std::unique_ptr<NetsReport> report_;
  std::optional<NetHit> pointed_;    // under the pointer now
  std::optional<NetHit> menuHit_;    // where the sheet's menu was opened with the pointer
  std::optional<NetPin> cursorPin_;  // the keyboard cursor's pin last highlighted
};

}  // namespace kalvaro
