#pragma once

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QTimer;

namespace kalvaro {

// The program's picture, a NAND gate with its wires, drawn to fit `size` on a transparent
// ground. The splash window and the about box both show it.
QPixmap PaintGatePicture(QSize size);

// The borderless window shown while the program starts. It removes itself at the tenth
// tick of its timer, which only runs once the event loop does; the program entry normally
// removes it before that (CloseSplash).
class SplashWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 258;
  static constexpr int kClientHeight = 247;
  static constexpr int kTimerInterval = 100;  // ms
  static constexpr int kLastTick = 10;

  // Starts counting ticks from 0 at once.
  explicit SplashWindow(QWidget* parent = nullptr);

  int Ticks() const { return ticks_; }
  QTimer* CloseTimer() const { return closeTimer_; }

 public slots:
  void Tick();

 private:
  void BuildPanel();

  QTimer* closeTimer_ = nullptr;
  int ticks_ = 0;
};

// The program entry's two steps: create, show and paint the splash window at once; later
// hide and destroy it, unless its own timer did so first.
QPointer<SplashWindow> ShowSplash();
void CloseSplash(QPointer<SplashWindow>& splash);

}  // namespace kalvaro
