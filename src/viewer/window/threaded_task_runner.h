#pragma once

#include <functional>

#include "library/task_runner.h"

class QWidget;

namespace kalvaro {

// Runs each task's work on a worker thread while the window's event loop goes on: the window
// repaints and its timers run, and the user's input waits until the work is done. A task
// that runs past kDialogDelayMs shows an application-modal progress dialog, with Cancel when
// the task allows it. Run returns when the work has ended, as a call in place would, so the
// commands keep their order: the result is applied on the window's thread after Run.
class ThreadedTaskRunner final : public TaskRunner {
 public:
  static constexpr int kDialogDelayMs = 300;

  // window: the parent of the progress dialog.
  explicit ThreadedTaskRunner(QWidget* window) : window_(window) {}

  void Run(const TaskCaption& caption, const std::function<void(TaskProgress&)>& work) override;
  // A task is running (perhaps one started while another waits for its work).
  bool Busy() const { return running_ > 0; }
  // Called on the worker thread before each work starts: tests hold the work there.
  void SetWorkGate(std::function<void()> gate) { gate_ = std::move(gate); }

 private:
  QWidget* window_;
  int running_ = 0;
  std::function<void()> gate_;
};

}  // namespace kalvaro
