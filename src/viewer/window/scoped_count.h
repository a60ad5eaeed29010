#pragma once

namespace kalvaro {

// Holds a counter one higher for as long as it lives: "inside this, nested calls behave
// differently", safe against early returns and exceptions.
class ScopedCount {
 public:
  explicit ScopedCount(int& count) : count_(count) { ++count_; }
  ~ScopedCount() { --count_; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  int& count_;
};

}  // namespace kalvaro
