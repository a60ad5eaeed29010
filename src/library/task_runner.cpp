#include "library/task_runner.h"

namespace kalvaro {
namespace {

class UncancelledProgress final : public TaskProgress {
 public:
  void Step(std::size_t, std::size_t, const std::string&) override {}
  bool Cancelled() const override { return false; }
};

}  // namespace

void InlineTaskRunner::Run(const TaskCaption& /*caption*/,
                           const std::function<void(TaskProgress&)>& work) {
  UncancelledProgress progress;
  work(progress);
}

void StopWhenCancelled(const TaskProgress& progress) {
  if (progress.Cancelled()) throw TaskCancelled{};
}

}  // namespace kalvaro
