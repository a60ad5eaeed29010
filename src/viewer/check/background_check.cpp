#include "viewer/check/background_check.h"

#include <QThread>
#include <utility>

#include "model/text/errors.h"

namespace kalvaro {

BackgroundCheck::BackgroundCheck(QObject* parent) : QObject(parent) {}

BackgroundCheck::~BackgroundCheck() {
  Stop();
}

void BackgroundCheck::Start(LibraryContents contents) {
  Stop();
  auto stop = std::make_shared<StopSwitch>();
  contents.Read = [read = std::move(contents.Read), stop](const std::string& stored) {
    StopWhenCancelled(*stop);
    return read(stored);
  };
  stop_ = stop;
  faults_.reset();
  const unsigned run = ++run_;
  thread_.reset(QThread::create([this, contents = std::move(contents)] {
    try {
      faults_ = CheckLibrary(contents).Faults;
    } catch (const Error&) {
    } catch (const TaskCancelled&) {
    }
  }));
  // Queued: the thread ends on its own thread, the result is told on this one.
  connect(thread_.get(), &QThread::finished, this, [this, run] { Deliver(run); });
  thread_->start(QThread::LowPriority);
}

void BackgroundCheck::Stop() {
  if (!thread_) return;
  stop_->Stop();
  thread_->wait();
  thread_.reset();
  ++run_;  // a finish already queued belongs to no check now
}

void BackgroundCheck::Finish() {
  if (!thread_) return;
  thread_->wait();
  Deliver(run_);
}

void BackgroundCheck::Deliver(unsigned run) {
  if (run != run_ || !thread_) return;
  thread_->wait();  // finished comes from the thread just before it ends
  thread_.reset();
  if (faults_) emit Checked(*faults_);
}

}  // namespace kalvaro
