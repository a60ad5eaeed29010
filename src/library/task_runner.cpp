/*
 * Calls the work on the caller's own thread, passing it a SilentProgress.
 */
#include "library/task_runner.h"

namespace kalvaro {

void InlineTaskRunner::Run(const TaskCaption& /*caption*/,
                           const std::function<void(TaskProgress&)>& work) {
  SilentProgress progress;
  work(progress);
}

}  // namespace kalvaro
