#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <unordered_map>
#include <vector>

#include "drawing/pin_symbols.h"
#include "model/symbols/symbol_element.h"

class QPainter;

namespace kalvaro {

// Pictures of the symbols a page places many times. A symbol of many shapes is drawn once
// into a transparent picture and the picture is copied to each component's place, so that a
// page of a few thousand components of one large symbol costs one symbol and a few thousand
// copies instead of their product. The copy equals drawing the elements pixel for pixel, so
// stamps are used only where that holds: on an image painted at whole device pixels (scaled
// alike both ways, by 1, 1.25, 1.5, 2 or the like, as screens of more pixels have it), for symbols
// whose every element is an opaque shape or arc without antialiasing, hatching or dashes. Texts are
// blended with the pixels under them and are always drawn.
//
// One set of stamps serves one painting: the painter's pen and brush at each component take
// part in what it draws (a shape keeps the pen width it finds), so a stamp is kept for the
// pen and brush it was drawn with and leaves the painter with those the elements left.
class SymbolStamps {
 public:
  using List = std::vector<SymbolElement>;

  SymbolStamps(QPainter& painter, const RenderSettings& settings);
  SymbolStamps(const SymbolStamps&) = delete;
  SymbolStamps& operator=(const SymbolStamps&) = delete;
  ~SymbolStamps();

  // Counts one placement of the list in the painting; only lists placed at least twice get a
  // stamp. Call for every component before the first Draw.
  void CountUse(const List& elements);

  // Draws the elements with their origin at origin, from a stamp when one can stand for them.
  void Draw(const List& elements, QPoint origin);

  // Whether a copy can stand for drawing the list (its elements only; the device is checked
  // apart). Lists of fewer than kFewestElements elements are cheaper to draw.
  static bool CanStamp(const List& elements);
  static constexpr std::size_t kFewestElements = 32;

  // How many stamps this painting has drawn, for the tests.
  std::size_t Made() const { return made_; }

 private:
  struct Stamp {
    QPoint Phase;  // of the origin within a whole step
    QPen StartPen;
    QBrush StartBrush;
    QImage Picture;  // empty when the symbol is too large to copy
    QPoint Corner;   // of the picture, from the symbol's origin
    QPen EndPen;
    QBrush EndBrush;
  };
  struct Entry {
    int Uses = 0;
    bool Checked = false;
    bool Stampable = false;
    QRect Reach;  // of the element geometry, from the symbol's origin
    std::vector<Stamp> Stamps;
  };

  const Stamp* StampFor(Entry& entry, const List& elements, QPoint phase);
  Stamp MakeStamp(const Entry& entry, const List& elements, QPoint phase) const;

  QPainter& painter_;
  const RenderSettings& settings_;
  bool deviceFits_;
  qreal scale_ = 1;  // device pixels to a pixel of the painter
  int step_ = 1;     // the fewest pixels of the painter that make whole device pixels
  QPoint shift_;     // of the painter's origin on the device
  QRect inside_;     // the device's pixels within the clip
  std::unordered_map<const List*, Entry> entries_;
  std::size_t made_ = 0;
};

}  // namespace kalvaro
