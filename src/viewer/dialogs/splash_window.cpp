/*
 * Paints the gate picture and runs the start-up window that shows it. The constructor fixes the
 * size, builds the panel, centres the window and starts a timer whose ticks lead to deleteLater.
 * ShowSplash forces the window onto the screen before the event loop runs, and CloseSplash
 * destroys it. Since either the timer or CloseSplash may end the window, the caller holds it by a
 * QPointer, which turns null when the window is destroyed.
 */
#include "viewer/dialogs/splash_window.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QScreen>
#include <QTimer>

namespace kalvaro {
namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGateColor(0x00, 0x00, 0x80);

QLabel* CentredLabel(QWidget* parent, const QString& text, int top, int height) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  // Leaves a margin of 8 on each side, so a label is 258 - 16 = 242 wide.
  label->setGeometry(8, top, SplashWindow::kClientWidth - 16, height);
  return label;
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // rect starts at (0, 0), so its centre is the distance from the window's corner to its middle.
  // The size must be final by now, hence the call after setFixedSize.
  window.move(area.center() - window.rect().center());
}

}  // namespace

QPixmap PaintGatePicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The gate is drawn on a 100 x 64 grid and scaled to fit, keeping its shape.
  const qreal scale = qMin(size.width() / 100.0, size.height() / 64.0);
  // Centres the scaled grid; it comes before scale so that the offsets count in pixels. For 87 x
  // 113 the scale is min(0.87, 1.77) = 0.87, the drawing is 87 x 55.68, and it moves 0 across and
  // about 28.7 down.
  painter.translate((size.width() - 100 * scale) / 2, (size.height() - 64 * scale) / 2);
  painter.scale(scale, scale);
  painter.setPen(QPen(kGateColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

  QPainterPath body;
  body.moveTo(24, 8);
  body.lineTo(50, 8);
  // The square has its centre at (50, 32) and a radius of 24. The arc starts at 90 degrees, the
  // top point (50, 8), and the negative sweep runs clockwise through (74, 32) to (50, 56), where
  // the next line goes on.
  body.arcTo(QRectF(26, 8, 48, 48), 90, -180);
  body.lineTo(24, 56);
  body.closeSubpath();
  painter.setBrush(QColor(0xFF, 0xFF, 0xE0));
  painter.drawPath(body);
  painter.setBrush(Qt::white);
  // The circle spans x from 75 to 85, so the right-hand wire below starts exactly at its edge.
  painter.drawEllipse(QPointF(80, 32), 5, 5);

  painter.drawLine(QPointF(4, 20), QPointF(24, 20));
  painter.drawLine(QPointF(4, 44), QPointF(24, 44));
  painter.drawLine(QPointF(85, 32), QPointF(97, 32));
  return picture;
}

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setFixedSize(kClientWidth, kClientHeight);
  BuildPanel();
  CentreOnScreen(*this);

  closeTimer_ = new QTimer(this);
  closeTimer_->setInterval(kTimerInterval);
  connect(closeTimer_, &QTimer::timeout, this, &SplashWindow::Tick);
  ticks_ = 0;
  closeTimer_->start();
}

void SplashWindow::BuildPanel() {
  auto* panel = new QFrame(this);
  panel->setGeometry(0, 0, kClientWidth, kClientHeight);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, kSilver);
  palette.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(palette);

  auto* picture = new QLabel(panel);
  picture->setGeometry((kClientWidth - 87) / 2, 14, 87, 113);
  picture->setPixmap(PaintGatePicture(QSize(87, 113)));

  QLabel* title = CentredLabel(panel, QStringLiteral("Kalvaro"), 134, 40);
  QFont titleFont(QStringLiteral("Times New Roman"));
  titleFont.setPointSize(24);
  titleFont.setItalic(true);
  titleFont.setUnderline(true);
  title->setFont(titleFont);

  auto* bevel = new QFrame(panel);
  bevel->setGeometry(16, 182, kClientWidth - 32, 2);
  bevel->setFrameStyle(QFrame::HLine | QFrame::Raised);

  CentredLabel(panel, QStringLiteral("Loading..."), 198, 24);
}

void SplashWindow::Tick() {
  ++ticks_;
  // With an interval of 100 ms, the tenth tick comes about one second after the event loop starts
  // serving the timer. The timer is stopped first so that no further tick is counted while the
  // deletion is pending, and deleteLater is used because this slot is called by a timer the window
  // owns.
  if (ticks_ == kLastTick) {
    closeTimer_->stop();
    deleteLater();
  }
}

QPointer<SplashWindow> ShowSplash() {
  QPointer<SplashWindow> splash = new SplashWindow;
  splash->show();
  // repaint draws at once instead of queueing a paint event, and processEvents handles what the
  // window system has sent, since the event loop may not be running yet.
  splash->repaint();
  QApplication::processEvents();
  return splash;
}

void CloseSplash(QPointer<SplashWindow>& splash) {
  if (splash.isNull()) return;  // its timer came first
  splash->hide();
  // Deleting the window also destroys its child timer, so no tick can follow.
  delete splash.data();
  splash.clear();
}

}  // namespace kalvaro
