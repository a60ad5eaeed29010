#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

#include "model/formats/library_check.h"
#include "model/work/task_progress.h"

class QThread;

namespace kalvaro {

// The library check an open runs after the library shows: it reads every model in full, so
// it runs on a thread of its own while the user goes on. Only its count of faults comes
// back, on the window's thread, and only when it was neither stopped nor started again.
class BackgroundCheck final : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundCheck(QObject* parent = nullptr);
  ~BackgroundCheck() override;
  BackgroundCheck(const BackgroundCheck&) = delete;
  BackgroundCheck& operator=(const BackgroundCheck&) = delete;

  // Stops the check running, if any, and checks contents (which must own what it reads).
  void Start(LibraryContents contents);
  // The running check ends at its next file and tells nothing.
  void Stop();
  // Waits for the running check and tells its result now.
  void Finish();
  bool Running() const { return thread_ != nullptr; }

 signals:
  // The check ended; faults counts its faults. A check that could not read a file ends
  // without telling: the file is told about when it is shown or checked.
  void Checked(int faults);

 private:
  void Deliver(unsigned run);

  // The progress of a check nobody watches: only its Cancel is used.
  class StopSwitch final : public TaskProgress {
   public:
    void Step(std::size_t, std::size_t, const std::string&) override {}
    bool Cancelled() const override { return stopped_; }
    void Stop() { stopped_ = true; }

   private:
    std::atomic<bool> stopped_ = false;
  };

  std::unique_ptr<QThread> thread_;
  std::shared_ptr<StopSwitch> stop_;
  std::optional<int> faults_;  // written by the thread, read after it ended
  unsigned run_ = 0;
};

}  // namespace kalvaro
