#pragma once

#include <cstddef>
#include <string>

#include "library/task_runner.h"
#include "publish/export_progress.h"

namespace kalvaro {

// An export run as a task: its steps show in the task's progress dialog, and the dialog's
// Cancel stops it.
class TaskExportProgress final : public ExportProgress {
 public:
  explicit TaskExportProgress(TaskProgress& task) : task_(task) {}
  void Step(std::size_t done, std::size_t total, const std::string& what) override {
    task_.Step(done, total, what);
  }
  bool Cancelled() const override { return task_.Cancelled(); }

 private:
  TaskProgress& task_;
};

}  // namespace kalvaro
