#include "viewer/window/threaded_task_runner.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "viewer/window/scoped_count.h"

namespace kalvaro {
namespace {

constexpr int kUpdateMs = 50;

// What the worker tells and the window reads.
class SharedProgress final : public TaskProgress {
 public:
  void Step(std::size_t done, std::size_t total, const std::string& what) override {
    const std::lock_guard lock(mutex_);
    done_ = done;
    total_ = total;
    what_ = what;
  }
  bool Cancelled() const override { return cancelled_; }
  void Cancel() { cancelled_ = true; }

  // Shows how far the work is: the bar counts steps, the label names the last one. The
  // values are copied first: a modal dialog's setValue runs the event loop.
  void ShowIn(QProgressDialog& dialog, const QString& caption) const {
    std::size_t done = 0;
    std::size_t total = 0;
    std::string what;
    {
      const std::lock_guard lock(mutex_);
      done = done_;
      total = total_;
      what = what_;
    }
    if (total == 0) return;
    dialog.setLabelText(caption + QLatin1Char('\n') + QString::fromStdString(what));
    dialog.setMaximum(static_cast<int>(total));
    dialog.setValue(static_cast<int>(done));
  }

 private:
  mutable std::mutex mutex_;
  std::size_t done_ = 0;
  std::size_t total_ = 0;
  std::string what_;
  std::atomic<bool> cancelled_ = false;
};

// Closing the dialog or Esc asks to cancel, as its button does; the dialog stays until the
// work has ended, so that the window takes no input meanwhile.
class TaskDialog final : public QProgressDialog {
 public:
  TaskDialog(const TaskCaption& caption, QWidget* parent)
      : QProgressDialog(QString::fromStdString(caption.Text), QStringLiteral("Cancel"), 0, 0,
                        parent),
        cancellable_(caption.Cancellable) {
    setWindowTitle(QStringLiteral("Kalvaro"));
    setWindowModality(Qt::ApplicationModal);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    if (!cancellable_) setCancelButton(nullptr);
  }

  void reject() override {
    if (cancellable_) cancel();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    reject();
  }

 private:
  bool cancellable_;
};

}  // namespace

// The first kDialogDelayMs run without a dialog, user input held back; then the dialog
// blocks input to the windows instead, and its Cancel can be pressed.
void ThreadedTaskRunner::Run(const TaskCaption& caption,
                             const std::function<void(TaskProgress&)>& work) {
  const ScopedCount running(running_);
  SharedProgress progress;
  std::exception_ptr failure;
  std::atomic<bool> ended = false;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    try {
      if (gate_) gate_();
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    ended = true;
  }));
  QEventLoop loop;
  QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  QTimer delay;
  delay.setSingleShot(true);
  QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
  thread->start();
  delay.start(kDialogDelayMs);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!ended) {
    // ended was false, so the thread's finished signal is still to come and ends this loop.
    TaskDialog dialog(caption, window_);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&progress] { progress.Cancel(); });
    const QString text = QString::fromStdString(caption.Text);
    QTimer update;
    QObject::connect(&update, &QTimer::timeout, &dialog,
                     [&progress, &dialog, &text] { progress.ShowIn(dialog, text); });
    update.start(kUpdateMs);
    dialog.show();
    loop.exec();
  }
  thread->wait();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kalvaro
