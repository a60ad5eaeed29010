#pragma once

#include <cstddef>
#include <string>

namespace kalvaro {

// How long work tells how far it is and learns that it should stop: the library's commands,
// the check, the searches and the exports alike. Work may call both from any of its threads,
// so implementations guard what they share.
class TaskProgress {
 public:
  virtual ~TaskProgress() = default;
  // done of total steps are finished; what names the last one ("Gates/Mux2.mod").
  virtual void Step(std::size_t done, std::size_t total, const std::string& what) = 0;
  // True once the user asked to stop: the work stops at its next step with TaskCancelled.
  virtual bool Cancelled() const = 0;
};

// For work whose caller neither shows progress nor cancels.
class SilentProgress final : public TaskProgress {
 public:
  void Step(std::size_t, std::size_t, const std::string&) override {}
  bool Cancelled() const override { return false; }
};

// Stops work that was cancelled: throws TaskCancelled.
void StopWhenCancelled(const TaskProgress& progress);

}  // namespace kalvaro
