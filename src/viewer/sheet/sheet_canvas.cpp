#include "viewer/sheet/sheet_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "drawing/image_shift.h"
#include "drawing/page_painter.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

constexpr double kTolerance = 1e-9;
// Ratios are 1, 1.25, 1.5, 1.75, 2 ...: some small whole number of logical pixels always
// makes whole device pixels. Beyond this the canvas repaints instead of scrolling.
constexpr int kLargestStep = 16;

bool IsWhole(double value) {
  return std::abs(value - std::round(value)) < kTolerance;
}

// The fewest logical pixels the ratio turns into whole device pixels; 0 when none up to
// kLargestStep does. A region painted from a multiple of it lands on the same device pixels
// as the whole view painted from 0.
int WholeStep(qreal ratio) {
  for (int step = 1; step <= kLargestStep; ++step)
    if (IsWhole(step * ratio)) return step;
  return 0;
}

int DownToStep(int value, int step) {
  return static_cast<int>(FloorDiv(value, step) * step);
}

// The logical pixels whose device pixels take in a device rectangle, widened to begin on a
// whole step.
QRect LogicalCover(const QRect& device, qreal ratio, int step) {
  const int left = DownToStep(static_cast<int>(std::floor(device.left() / ratio)), step);
  const int top = DownToStep(static_cast<int>(std::floor(device.top() / ratio)), step);
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Below this many device rows a part is not worth a thread of its own.
constexpr int kLeastBandRows = 128;

// The device rectangle cut into horizontal bands of about equal height, at most count.
std::vector<QRect> Bands(const QRect& device, int count) {
  count = std::clamp(device.height() / kLeastBandRows, 1, std::max(count, 1));
  std::vector<QRect> bands;
  int top = device.top();
  for (int k = 0; k < count; ++k) {
    const int bottom = device.top() + device.height() * (k + 1) / count;
    bands.emplace_back(device.left(), top, device.width(), bottom - top);
    top = bottom;
  }
  return bands;
}

// The uncovered bands after the pixels moved by shift: a column band and a row band.
std::vector<QRect> UncoveredBands(QSize image, QPoint shift) {
  std::vector<QRect> bands;
  const int w = image.width(), h = image.height();
  if (shift.x() < 0) bands.emplace_back(w + shift.x(), 0, -shift.x(), h);
  if (shift.x() > 0) bands.emplace_back(0, 0, shift.x(), h);
  if (shift.y() < 0) bands.emplace_back(0, h + shift.y(), w, -shift.y());
  if (shift.y() > 0) bands.emplace_back(0, 0, w, shift.y());
  return bands;
}

// The canvas image's memory, for painting bands of its rows on several threads.
struct ImageRows {
  uchar* Bits;
  const QImage& Image;
};

// Paints one band of device rows into the image's memory through an image of its own, so
// that bands can be painted at once: each painter writes only its own rows.
void PaintBand(const CanvasScene& scene, const ImageRows& image, const QRect& device) {
  const qreal ratio = scene.ratio;
  const qsizetype stride = image.Image.bytesPerLine();
  QImage rows(image.Bits + device.top() * stride, image.Image.width(), device.height(), stride,
              image.Image.format());
  rows.setDotsPerMeterX(image.Image.dotsPerMeterX());
  rows.setDotsPerMeterY(image.Image.dotsPerMeterY());
  QPainter painter(&rows);
  painter.translate(0, -device.top());
  painter.setClipRect(device);
  painter.scale(ratio, ratio);
  const QRect region = LogicalCover(device, ratio, std::max(WholeStep(ratio), 1));
  if (scene.fit.ImageSize != scene.area || !scene.fit.Origin.isNull())
    painter.fillRect(region, scene.background);
  const QRect sheet = region & QRect(scene.fit.Origin, scene.fit.ImageSize);
  if (sheet.isEmpty()) return;
  const Page& page = *scene.page;
  // The region is painted as a view of its own whose offsets start at its corner; the
  // painters skip what does not meet it.
  PageState shifted = page.State;
  shifted.ScrollX += sheet.left();
  shifted.ScrollY += sheet.top();
  painter.translate(sheet.topLeft());
  PaintPreparedPage(painter, page, *scene.settings, shifted, sheet.size(), {.ClipElements = true});
}

}  // namespace

QSize DeviceSize(QSize area, qreal ratio) {
  return QSize(static_cast<int>(std::ceil(area.width() * ratio - kTolerance)),
               static_cast<int>(std::ceil(area.height() * ratio - kTolerance)));
}

void SheetCanvas::PaintAll(const CanvasScene& scene) {
  const QSize size = DeviceSize(scene.area, scene.ratio);
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  valid_ = false;
  painted_ = QRegion();
  if (image_.isNull()) return;
  PaintDeviceRect(scene, image_.rect());
  painted_ = image_.rect();
  scroll_ = QPoint(scene.page->State.ScrollX, scene.page->State.ScrollY);
  fit_ = scene.fit;
  area_ = scene.area;
  ratio_ = scene.ratio;
  valid_ = WholeStep(scene.ratio) > 0;
}

void SheetCanvas::ScrollTo(const CanvasScene& scene) {
  const QPoint scroll(scene.page->State.ScrollX, scene.page->State.ScrollY);
  const QPoint delta = scroll - scroll_;
  const double dx = delta.x() * scene.ratio, dy = delta.y() * scene.ratio;
  const bool same = valid_ && scene.area == area_ && scene.ratio == ratio_ &&
                    scene.fit.ImageSize == fit_.ImageSize && scene.fit.Origin == fit_.Origin;
  if (!same || !IsWhole(dx) || !IsWhole(dy) || std::abs(dx) >= image_.width() ||
      std::abs(dy) >= image_.height())
    return PaintAll(scene);
  const QPoint shift(-static_cast<int>(std::lround(dx)), -static_cast<int>(std::lround(dy)));
  ShiftImage(image_, shift);
  painted_ = QRegion();
  for (const QRect& band : UncoveredBands(image_.size(), shift)) {
    PaintDeviceRect(scene, band);
    painted_ += band;
  }
  scroll_ = scroll;
}

void SheetCanvas::Invalidate() {
  valid_ = false;
}

SheetCanvas::SheetCanvas(int threads) {
  // The threads keep their fonts and laid-out texts from one picture to the next.
  painters_.setMaxThreadCount(std::max(threads - 1, 0));
  painters_.setExpiryTimeout(-1);
}

SheetCanvas::~SheetCanvas() {
  painters_.waitForDone();
}

void SheetCanvas::PaintDeviceRect(const CanvasScene& scene, const QRect& device) {
  PrepareElements(*scene.page, *scene.settings);
  // The painter scales by hand, so the image's own ratio must not scale it again; texts
  // keep their size in logical pixels because the image's DPI stays the screen's.
  image_.setDevicePixelRatio(1);
  const ImageRows rows{image_.bits(), image_};  // detached here, before any thread writes
  const std::vector<QRect> bands = Bands(device, painters_.maxThreadCount() + 1);
  for (std::size_t k = 1; k < bands.size(); ++k)
    painters_.start([&scene, &rows, band = bands[k]] { PaintBand(scene, rows, band); });
  PaintBand(scene, rows, bands.front());
  painters_.waitForDone();
  image_.setDevicePixelRatio(scene.ratio);
}

}  // namespace kalvaro
