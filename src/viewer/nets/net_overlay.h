#pragma once

#include <QRect>
#include <QWidget>
#include <cstddef>
#include <optional>

namespace kalvaro {

class Document;
class SheetView;

// The highlighted net drawn over the sheet: its wires and the lines of the pins on it, in the
// highlight colour, with a dot where each pin meets its wire. A transparent layer over the
// sheet's own picture, so that lighting a net up or putting it out repaints no part of the
// page: only the net's own lines are drawn.
class NetOverlay final : public QWidget {
  Q_OBJECT

 public:
  NetOverlay(const Document& document, SheetView& sheet);

  // An index into the nets of the page on show; nothing puts the highlight out.
  void SetNet(std::optional<std::size_t> net);
  std::optional<std::size_t> Net() const { return net_; }
  // Where the highlighted net is drawn on the view, its pen and rings included; empty for
  // none.
  QRect Area() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Document& document_;
  SheetView& sheet_;
  std::optional<std::size_t> net_;
};

}  // namespace kalvaro
