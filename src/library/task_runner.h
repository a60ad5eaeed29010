#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kalvaro {

// How long work tells how far it is and learns that the user asked it to stop. The work may
// call both from its own thread.
class TaskProgress {
 public:
  virtual ~TaskProgress() = default;
  // done of total steps are finished; what names the last one ("Gates/Mux2.mod").
  virtual void Step(std::size_t done, std::size_t total, const std::string& what) = 0;
  virtual bool Cancelled() const = 0;
};

// Thrown by work that stopped because it was cancelled; it has changed nothing then.
struct TaskCancelled {};

// What the user is told while a task runs, and whether a Cancel leaves everything as it was.
struct TaskCaption {
  std::string Text;  // "Opening library.mtr"
  bool Cancellable = false;
};

// Runs the long parts of the library commands: the reading, writing and checking of files.
// Work handed to a runner touches no Qt model or widget; the caller applies its result after
// Run returns. What the work throws comes out of Run.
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

// Stops work that was cancelled: throws TaskCancelled.
void StopWhenCancelled(const TaskProgress& progress);

}  // namespace kalvaro
