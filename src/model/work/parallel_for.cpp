/*
 * Spreads the indexes over threads that share one counter, a stop flag and the first exception.
 * Each thread builds its own body, then takes indexes until none are left, progress is cancelled
 * or a body throws.
 */
#include "model/work/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {
namespace {

unsigned ThreadCount(unsigned asked, std::size_t count) {
  // hardware_concurrency may return 0, which the clamp lifts to 1. Asking for 8 threads on 3
  // indexes gives 3; a count of 0 still gives one thread.
  const unsigned threads = asked != 0 ? asked : std::thread::hardware_concurrency();
  return static_cast<unsigned>(
      std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1)));
}

// What the threads share: the next index, the steps done, and the first failure.
class SharedRun {
 public:
  SharedRun(std::size_t count, TaskProgress& progress) : count_(count), progress_(progress) {}

  void Work(const std::function<ParallelBody()>& makeBody) {
    try {
      const ParallelBody body = makeBody();
      while (!stop_) {
        if (progress_.Cancelled()) {
          stop_ = true;
          return;
        }
        // The atomic increment hands each index to one thread; next_ may end above count_.
        const std::size_t index = next_++;
        if (index >= count_) return;
        const std::string what = body(index);
        progress_.Step(++done_, count_, what);
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      stop_ = true;
    }
  }

  // An exception wins over a cancel when both happened.
  void ThrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
    StopWhenCancelled(progress_);
  }

 private:
  const std::size_t count_;
  TaskProgress& progress_;
  std::atomic<std::size_t> next_ = 0;
  std::atomic<std::size_t> done_ = 0;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::exception_ptr failure_;
};

}  // namespace

void ParallelFor(std::size_t count, unsigned threads, TaskProgress& progress,
                 const std::function<ParallelBody()>& makeBody) {
  SharedRun run(count, progress);
  {
    // The inner block's end joins the threads, so ThrowFailure can read failure_ without the lock.
    std::vector<std::jthread> workers;
    for (unsigned i = 0, n = ThreadCount(threads, count); i < n; ++i)
      workers.emplace_back([&run, &makeBody] { run.Work(makeBody); });
  }
  run.ThrowFailure();
}

}  // namespace kalvaro
