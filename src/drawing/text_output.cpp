#include "drawing/text_output.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QThread>
#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// Far beyond any readable text; keeps font engines away from absurd sizes a file may ask for.
constexpr std::int64_t kMaxPixelSize = 32767;

int DeviceDpiY(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device == nullptr ? 96 : device->logicalDpiY();
}

QFont::Weight QtWeight(std::int32_t weight) {
  // Qt's weights use the same scale as Windows' (100 thin ... 400 normal ... 900 black).
  if (weight <= 0) return QFont::Normal;
  return static_cast<QFont::Weight>(std::min(weight, 1000));
}

// Text keys looked up by view, so that finding a text allocates nothing.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// A font with its metrics and what it has laid out and measured: a page draws thousands of
// texts in a handful of faces and sizes, and repeats its texts (pin names, values, labels).
struct CachedFont {
  QFont Font;
  QFontMetrics Metrics;
  qreal Ascent = 0;  // unrounded: where a laid-out line puts its baseline
  TextMap<QStaticText> LaidOut;
  TextMap<int> Widths;
};

struct FontId {
  std::string Name;
  int PixelSize = 0;
  FontStyle Style;

  bool Is(std::string_view name, int pixelSize, const FontStyle& style) const {
    return PixelSize == pixelSize && Style.Weight == style.Weight && Style.Italic == style.Italic &&
           Style.Underline == style.Underline && Style.StrikeOut == style.StrikeOut && Name == name;
  }
};

class FontCache;
FontCache& Fonts();

// The fonts and texts of one paint thread. Bounded: emptied when full, so that a hostile page
// cannot grow it without end.
class FontCache {
 public:
  CachedFont& Find(std::string_view name, int pixelSize, const FontStyle& style) {
    ForgetWithTheApplication();
    if (last_ && fonts_[*last_].first.Is(name, pixelSize, style)) return *fonts_[*last_].second;
    for (std::size_t k = 0; k < fonts_.size(); ++k)
      if (fonts_[k].first.Is(name, pixelSize, style)) return Remember(k);
    if (fonts_.size() >= kFontLimit) Clear();
    QFont font = TextFont(std::string(name), pixelSize, style);
    fonts_.emplace_back(FontId{std::string(name), pixelSize, style},
                        std::make_unique<CachedFont>(CachedFont{
                            font, QFontMetrics(font), QFontMetricsF(font).ascent(), {}, {}}));
    return Remember(fonts_.size() - 1);
  }

  // Room for one more text of some font; all texts go when the thread holds too many.
  void MakeRoom() {
    if (++texts_ < kTextLimit) return;
    for (auto& font : fonts_) {
      font.second->LaidOut.clear();
      font.second->Widths.clear();
    }
    texts_ = 0;
  }

 private:
  static constexpr std::size_t kFontLimit = 64;
  static constexpr std::size_t kTextLimit = 16384;

  // Fonts belong to the application that made them: a program that makes a second one (the
  // command line's tests do, one per command) must not meet the first one's fonts. The
  // application's thread forgets them as the application goes; other paint threads end
  // before it.
  void ForgetWithTheApplication() {
    if (registered_ || QCoreApplication::instance() == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
      return;
    registered_ = true;
    qAddPostRoutine([] { Fonts().Forget(); });
  }

  void Forget() {
    Clear();
    registered_ = false;
  }

  CachedFont& Remember(std::size_t k) {
    last_ = k;
    return *fonts_[k].second;
  }

  void Clear() {
    fonts_.clear();
    last_.reset();
    texts_ = 0;
  }

  std::vector<std::pair<FontId, std::unique_ptr<CachedFont>>> fonts_;
  std::optional<std::size_t> last_;
  std::size_t texts_ = 0;
  bool registered_ = false;
};

FontCache& Fonts() {
  thread_local FontCache cache;
  return cache;
}

const QStaticText& LaidOutText(CachedFont& cached, std::string_view text) {
  auto found = cached.LaidOut.find(text);
  if (found != cached.LaidOut.end()) return found->second;
  Fonts().MakeRoom();
  QStaticText laidOut(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  laidOut.setTextFormat(Qt::PlainText);
  laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
  laidOut.prepare(QTransform(), cached.Font);
  return cached.LaidOut.emplace(std::string(text), std::move(laidOut)).first->second;
}

// Pin labels and names are measured before every drawing; their widths repeat like the texts.
int TextWidth(CachedFont& cached, const std::string& text) {
  auto found = cached.Widths.find(text);
  if (found != cached.Widths.end()) return found->second;
  Fonts().MakeRoom();
  const int width = cached.Metrics.horizontalAdvance(QString::fromStdString(text));
  return cached.Widths.emplace(text, width).first->second;
}

// Texts in a row mostly share their colour: a pen that is already QPen(color) stays.
bool IsPlainPen(const QPen& pen, const QColor& color) {
  return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
         pen.color() == color && pen.widthF() == 1.0 && pen.capStyle() == Qt::SquareCap &&
         pen.joinStyle() == Qt::BevelJoin && !pen.isCosmetic();
}

thread_local int penRuns = 0;  // TextPenRun objects alive on this thread

void WriteText(QPainter& painter, const StyledText& text, CachedFont& cached) {
  // Only the pen matters to what is drawn next; the font and the transparent background
  // stay, which spares a font change per text.
  const QPen oldPen = painter.pen();
  painter.setBackgroundMode(Qt::TransparentMode);
  if (painter.font() != cached.Font) painter.setFont(cached.Font);
  const bool penChanges = !IsPlainPen(oldPen, text.Color);
  if (penChanges) painter.setPen(QPen(text.Color));
  const QPaintEngine* engine = painter.paintEngine();
  const bool pixels = engine == nullptr || engine->type() == QPaintEngine::Raster;
  if (!pixels && text.Angle % 360 == 0) {
    // Vector engines lay a static text out again at every draw; the plain text call writes
    // the same glyphs at the baseline for a fraction of the work.
    painter.drawText(QPointF(text.Corner.x(), text.Corner.y() + cached.Ascent),
                     QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size())));
  } else if (text.Angle % 360 == 0) {
    painter.drawStaticText(text.Corner, LaidOutText(cached, text.Text));
  } else {
    painter.save();
    painter.translate(text.Corner);
    // Qt turns clockwise on a y-down device; the angle is counter-clockwise.
    painter.rotate(-static_cast<double>(text.Angle % 360));
    // Turned texts are few (rulers, upright labels); laid-out text does not turn cleanly.
    painter.drawText(QPoint(0, cached.Metrics.ascent()),
                     QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size())));
    painter.restore();
  }
  if (penChanges && penRuns == 0) painter.setPen(oldPen);
}

}  // namespace

int TextPixelSize(std::int64_t points, int logicalDpiY) {
  // Sizes come from files: clamp before multiplying so that no product overflows.
  points = std::clamp<std::int64_t>(points, -kMaxPixelSize * 72, kMaxPixelSize * 72);
  const std::int64_t pixels = MulDiv(points, logicalDpiY, 72);
  if (pixels <= 0 || pixels > kMaxPixelSize) return 0;
  return static_cast<int>(pixels);
}

QFont TextFont(const std::string& fontName, int pixelSize, const FontStyle& style) {
  QFont font(QString::fromStdString(fontName));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setWeight(QtWeight(style.Weight));
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  font.setStrikeOut(style.StrikeOut);
  return font;
}

TextSize MeasureText(const QPainter& painter, const std::string& fontName, std::int64_t points,
                     const std::string& text) {
  const int pixels = TextPixelSize(points, DeviceDpiY(painter));
  if (pixels == 0) return {};
  const FontStyle regular;
  CachedFont& cached = Fonts().Find(fontName, pixels, regular);
  return {TextWidth(cached, text), cached.Metrics.height()};
}

void TextOutRotated(QPainter& painter, int x, int y, int angle, const std::string& fontName,
                    const std::string& text, std::int64_t points, const QColor& color) {
  TextOutRotatedStyled(painter, {QPoint(x, y), angle, fontName, text, points, FontStyle{}, color});
}

void TextOutRotatedStyled(QPainter& painter, const StyledText& text) {
  if (text.Text.empty() || !painter.isActive()) return;
  const int pixels = TextPixelSize(text.Points, DeviceDpiY(painter));
  if (pixels == 0) return;
  WriteText(painter, text, Fonts().Find(text.FontName, pixels, text.Style));
}

TextPenRun::TextPenRun(QPainter& painter) : painter_(painter), pen_(painter.pen()) {
  ++penRuns;
}

TextPenRun::~TextPenRun() {
  --penRuns;
  painter_.setPen(pen_);
}

}  // namespace kalvaro
