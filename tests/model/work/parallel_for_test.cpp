/*
 * Runs ParallelFor with bodies that count their calls and a progress object that counts steps and
 * can ask for a cancel. ParallelFor gets a factory, and each body it makes takes an index and
 * returns the name of the step. The tests check full coverage, a body that throws, and a cancel.
 */
#include "model/work/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {
namespace {

// Counts the steps and cancels once `cancelAt` steps are done (0: never).
class CountingProgress final : public TaskProgress {
 public:
  explicit CountingProgress(std::size_t cancelAt = 0) : cancelAt_(cancelAt) {}
  void Step(std::size_t done, std::size_t total, const std::string& what) override {
    // Steps may come from several threads at once, so the counts and the names change under one
    // lock, which Cancelled takes as well.
    const std::lock_guard lock(mutex_);
    ++steps_;
    // Keeps the highest count seen, since a step with a lower count may arrive later.
    last_ = std::max(last_, done);
    total_ = total;
    names_.insert(what);
  }
  bool Cancelled() const override {
    const std::lock_guard lock(mutex_);
    return cancelAt_ != 0 && steps_ >= cancelAt_;
  }
  // The getters take no lock; the tests call them only after ParallelFor has returned.
  std::size_t Steps() const { return steps_; }
  std::size_t Last() const { return last_; }
  std::size_t Total() const { return total_; }
  const std::set<std::string>& Names() const { return names_; }

 private:
  const std::size_t cancelAt_;
  mutable std::mutex mutex_;
  std::size_t steps_ = 0, last_ = 0, total_ = 0;
  std::set<std::string> names_;
};

struct Spread {
  std::size_t count;
  unsigned threads;
};

class ParallelForSpread : public ::testing::TestWithParam<Spread> {};

// Every index is done exactly once, by as many bodies as threads ran, each a step named by
// its body.
TEST_P(ParallelForSpread, DoesEveryIndexOnceAndStepsEach) {
  const auto [count, threads] = GetParam();
  std::vector<std::atomic<int>> runs(count);
  std::atomic<unsigned> bodies = 0;
  CountingProgress progress;
  ParallelFor(count, threads, progress, [&]() -> ParallelBody {
    ++bodies;
    return [&runs](std::size_t i) {
      ++runs[i];
      return "m" + std::to_string(i);
    };
  });
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(runs[i], 1) << "index " << i;
  EXPECT_EQ(progress.Steps(), count);
  EXPECT_EQ(progress.Last(), count);
  // The names go into a set, so its size equals count only if each index gave its own name.
  EXPECT_EQ(progress.Names().size(), count);
  EXPECT_GE(bodies, 1U);
  // With count 0 this and the check above allow exactly one body, made although there is no index
  // to do.
  EXPECT_LE(bodies, std::max<std::size_t>(count, 1));
  // With 0 threads the test sets no number, so there is no such bound to check.
  if (threads != 0) EXPECT_LE(bodies, threads);
}

INSTANTIATE_TEST_SUITE_P(Counts, ParallelForSpread,
                         ::testing::Values(Spread{0, 4}, Spread{1, 4}, Spread{7, 1}, Spread{50, 3},
                                           Spread{200, 0}));

TEST(ParallelFor, AFailingBodyStopsTheOthersAndItsExceptionComesOut) {
  std::atomic<std::size_t> started = 0;
  CountingProgress progress;
  const auto run = [&] {
    ParallelFor(1000, 2, progress, [&]() -> ParallelBody {
      return [&](std::size_t i) -> std::string {
        ++started;
        if (i == 3) throw FileError("m3.mod", "cannot be read");
        // Gives the other thread a chance to run between indexes.
        std::this_thread::yield();
        return "m";
      };
    });
  };
  EXPECT_THROW(run(), FileError);
  // The bound is loose on purpose of timing: how many indexes start before the failure is noticed
  // varies from run to run.
  EXPECT_LT(started.load(), 1000U);
}

TEST(ParallelFor, ACancelStartsNoMoreIndexesAndEndsInTaskCancelled) {
  // The fifth step makes Cancelled true. Two threads may each have one more index in hand, which
  // gives the bound of 7 below.
  CountingProgress progress(5);
  std::atomic<std::size_t> started = 0;
  const auto run = [&] {
    ParallelFor(1000, 2, progress, [&]() -> ParallelBody {
      return [&](std::size_t) {
        ++started;
        return std::string("m");
      };
    });
  };
  EXPECT_THROW(run(), TaskCancelled);
  // Each thread finishes at most the index it had taken when the cancel came.
  EXPECT_LE(started.load(), 5U + 2U);
}

}  // namespace
}  // namespace kalvaro
