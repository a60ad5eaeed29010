/*
 * Keeps the paths of temporary files in a fixed table of 64 slots, so that a signal handler can
 * delete the files without allocating or locking. Register takes a slot from free through filling
 * to held, and Unregister frees it without touching the file. RemoveAll unlinks the files of held
 * slots; RemoveOnSignals installs a handler that calls it and then raises the signal again.
 */
#include "model/temporary_files.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define KALVARO_SIGNALS 1
#endif

namespace kalvaro {
namespace {

enum SlotState : int { kFree = 0, kFilling = 1, kHeld = 2 };

constexpr std::size_t kSlots = 64;
constexpr std::size_t kPathBytes = 4096;

struct Slot {
  std::atomic<int> state{kFree};
  char path[kPathBytes] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads slot states");

std::array<Slot, kSlots> slots;

#ifdef KALVARO_SIGNALS
void RemoveAndRaise(int signal) {
  TemporaryFiles::RemoveAll();
  // The handler was reset on entry, so the signal raised again ends the program as usual
  // once this handler returns.
  std::raise(signal);
}
#endif

}  // namespace

int TemporaryFiles::Register(const std::filesystem::path& path) {
  const auto& native = path.native();
  // The size must stay below the capacity to leave room for the terminating zero: with one-byte
  // characters 4095 fit and 4096 are refused.
  if (native.size() >= kPathBytes / sizeof(native[0])) return -1;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    // The swap to filling claims the slot for one caller. Held is stored after the copy, so
    // RemoveAll passes over a slot still being filled.
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, native.c_str(), (native.size() + 1) * sizeof(native[0]));
    slots[i].state.store(kHeld);
    return static_cast<int>(i);
  }
  return -1;
}

void TemporaryFiles::Unregister(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= kSlots) return;
  slots[static_cast<std::size_t>(slot)].state.store(kFree);
}

void TemporaryFiles::RemoveAll() noexcept {
#ifdef KALVARO_SIGNALS
  for (Slot& slot : slots)
    if (slot.state.load() == kHeld) ::unlink(slot.path);
#endif
}

void TemporaryFiles::RemoveOnSignals() {
#ifdef KALVARO_SIGNALS
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal already ignored, such as SIGHUP under nohup, stays ignored.
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &RemoveAndRaise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
#endif
}

}  // namespace kalvaro
