#pragma once

#include <functional>
#include <string>

#include "model/work/task_progress.h"

namespace kalvaro {

// What the user is told while a task runs, and whether a Cancel leaves everything as it was.
struct TaskCaption {
  std::string Text;  // "Opening library.mtr"
  bool Cancellable = false;
};

// Runs the long parts of the library commands: the reading, writing and checking of files.
// Work handed to a runner touches no Qt model or widget; the caller applies its result after
// Run returns. What the work throws comes out of Run, TaskCancelled when it was cancelled.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void Run(const TaskCaption& caption, const std::function<void(TaskProgress&)>& work) = 0;
};

// Runs the work in place, never cancelled: the session alone, the command line and tests.
class InlineTaskRunner final : public TaskRunner {
 public:
  void Run(const TaskCaption& caption, const std::function<void(TaskProgress&)>& work) override;
};

}  // namespace kalvaro
