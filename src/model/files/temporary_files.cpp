#include "model/files/temporary_files.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define KALVARO_SIGNALS 1
#endif
#ifdef __linux__
#include <fcntl.h>
#include <sys/syscall.h>

#include <cstddef>
#endif

namespace kalvaro {
namespace {

enum SlotState : int { kFree = 0, kFilling = 1, kHeld = 2, kHeldFolder = 3 };

constexpr std::size_t kSlots = 64;
constexpr std::size_t kPathBytes = 4096;

struct Slot {
  std::atomic<int> state{kFree};
  char path[kPathBytes] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads slot states");

std::array<Slot, kSlots> slots;

#ifdef __linux__
// Levels of a folder removed inside a signal handler: each holds a listing buffer on the
// stack. Anything deeper stays for the sweep of the next run.
constexpr int kHandlerDepth = 8;
constexpr int kHandlerPasses = 64;

// Empties the open folder with calls that are safe inside a signal handler only (no memory
// is allocated, no lock taken): getdents64 lists, unlinkat removes, links are never followed.
// Listing while removing may pass over names, so passes go on until one removes nothing.
void EmptyFolderNow(int folder, int depth) noexcept {
  alignas(8) char buffer[2048];
  constexpr std::size_t kNameAt = 19;  // after inode (8), offset (8), length (2) and type (1)
  for (int pass = 0; pass < kHandlerPasses; ++pass) {
    bool removed = false;
    ::lseek(folder, 0, SEEK_SET);
    for (long got; (got = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0;) {
      for (long at = 0; at < got;) {
        unsigned short length = 0;
        std::memcpy(&length, buffer + at + 16, sizeof length);
        const char* name = buffer + at + kNameAt;
        at += length;
        if (length == 0) break;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (::unlinkat(folder, name, 0) == 0) {
          removed = true;
          continue;
        }
        if (depth >= kHandlerDepth) continue;
        const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) continue;
        EmptyFolderNow(inner, depth + 1);
        ::close(inner);
        if (::unlinkat(folder, name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
    if (!removed) return;
  }
}

void RemoveFolderNow(const char* path) noexcept {
  const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  EmptyFolderNow(folder, 0);
  ::close(folder);
  ::rmdir(path);
}
#endif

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
  return Hold(path, kHeld);
}

int TemporaryFiles::RegisterFolder(const std::filesystem::path& path) {
  return Hold(path, kHeldFolder);
}

int TemporaryFiles::Hold(const std::filesystem::path& path, int state) {
  const auto& native = path.native();
  if (native.size() >= kPathBytes / sizeof(native[0])) return -1;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slots[i].path, native.c_str(), (native.size() + 1) * sizeof(native[0]));
    slots[i].state.store(state);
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
  for (Slot& slot : slots) {
    const int state = slot.state.load();
    if (state == kHeld) ::unlink(slot.path);
#ifdef __linux__
    if (state == kHeldFolder) RemoveFolderNow(slot.path);
#endif
  }
#endif
}

void TemporaryFiles::RemoveOnSignals() {
#ifdef KALVARO_SIGNALS
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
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
