#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace kalvaro::testing {

// Runs `look` on the next modal dialog that opens, then closes it; remembers that one did,
// so a command that must not show a window fails the test instead of hanging it.
class ModalWatch final {
 public:
  explicit ModalWatch(std::function<void(QWidget&)> look = {}) : look_(std::move(look)) {
    QTimer::singleShot(0, &context_, [this] { Poll(); });
  }
  bool Shown() const { return shown_; }

 private:
  void Poll() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown_ = true;
      if (look_) look_(*modal);
      modal->close();
      return;
    }
    if (++polls_ < 100) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
  std::function<void(QWidget&)> look_;
  QObject context_;  // cancels the polls when the watch goes
  bool shown_ = false;
  int polls_ = 0;
};

}  // namespace kalvaro::testing
