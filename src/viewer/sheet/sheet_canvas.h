#pragma once

#include <QBrush>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QThread>
#include <QThreadPool>

#include "drawing/page_state.h"
#include "drawing/sheet_painter.h"
#include "model/formats/view_settings.h"

namespace kalvaro {

// What one picture of the sheet view shows.
struct CanvasScene {
  Page* page = nullptr;  // painting writes the components' indicator states
  const ViewSettings* settings = nullptr;
  SheetFit fit;       // the sheet's part of the area
  QSize area;         // the visible area in logical pixels
  qreal ratio = 1;    // device pixels per logical pixel
  QBrush background;  // around a sheet smaller than the area
};

// The sheet view's picture at the screen's own pixels: the page is laid out in logical sheet
// pixels and painted with the painter scaled by the ratio, so lines and texts are drawn at
// the device's resolution instead of being enlarged from a smaller picture.
//
// A scroll moves the pixels already painted and paints only the strips it uncovers; every
// element is painted by the same calls as in a whole repaint, only clipped to the strip, so
// the picture is the one a whole repaint would make at that position. Large pictures are
// painted in bands of rows on several threads at once, each band clipped the same way.
class SheetCanvas {
 public:
  // Paints in bands on up to threads threads, this one included.
  explicit SheetCanvas(int threads = QThread::idealThreadCount());
  ~SheetCanvas();
  SheetCanvas(const SheetCanvas&) = delete;
  SheetCanvas& operator=(const SheetCanvas&) = delete;

  // The whole view at the page's scroll offsets.
  void PaintAll(const CanvasScene& scene);
  // The view after a change of the page's scroll offsets and nothing else since the last
  // picture. Anything else (another area, fit or ratio, a move past the view, a move the
  // ratio cannot make in whole device pixels) paints all.
  void ScrollTo(const CanvasScene& scene);
  // The next ScrollTo paints all: something besides the offsets changed.
  void Invalidate();

  // ceil(area * ratio) device pixels, with the ratio as its device pixel ratio.
  const QImage& Image() const { return image_; }
  // The device pixels the last picture painted: all, or the strips a scroll uncovered.
  const QRegion& LastPainted() const { return painted_; }

 private:
  void PaintDeviceRect(const CanvasScene& scene, const QRect& device);

  QImage image_;
  QRegion painted_;
  QPoint scroll_;
  SheetFit fit_;
  QSize area_;
  qreal ratio_ = 0;
  bool valid_ = false;
  // Large pictures are painted in bands, one per core.
  QThreadPool painters_;
};

// The image's size for an area at a ratio: each side rounded up to whole device pixels.
QSize DeviceSize(QSize area, qreal ratio);

}  // namespace kalvaro
