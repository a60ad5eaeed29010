#pragma once

#include <filesystem>

namespace kalvaro {

// The temporary files (and folders) being written right now, so that an interrupt or a kill request
// removes them instead of leaving hidden debris beside the user's files. The list is fixed
// in size and plain in layout, so that a signal handler can walk it.
class TemporaryFiles final {
 public:
  // The slot that holds path; -1 when the list is full or the path too long (the file is then
  // only removed by the writer itself).
  static int Register(const std::filesystem::path& path);
  // A folder being filled, removed with all it holds (a few levels deep on Linux; the next
  // run sweeps what stays).
  static int RegisterFolder(const std::filesystem::path& path);
  static void Unregister(int slot);
  // Removes every file and folder registered; safe inside a signal handler.
  static void RemoveAll() noexcept;
  // SIGINT, SIGTERM and SIGHUP remove the files, then end the program as the signal would
  // have. A signal the program was started to ignore stays ignored.
  static void RemoveOnSignals();

 private:
  static int Hold(const std::filesystem::path& path, int state);
};

}  // namespace kalvaro
