#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace kalvaro {

// Writes a file so that its target is either as it was or complete: the bytes go to a new
// hidden file beside the target, which is renamed over the target only at Commit(). A failed
// or interrupted write never leaves half a file, and a writer dropped before Commit() removes
// its file and leaves the target alone. A symbolic link at the target is replaced, never
// followed, so nothing is written outside the target's folder. An existing target keeps its
// permissions. Every failure is a FileError naming the target.
//
// Synced writes reach the disk before the rename, so that a power cut after a save cannot
// leave an empty file in place of the user's: libraries and extracted models are written so.
// The private working folder is rebuilt from its library at every open and need not be.
enum class Durability { Cached, Synced };

class AtomicFileWriter final {
 public:
  explicit AtomicFileWriter(std::filesystem::path target,
                            Durability durability = Durability::Cached);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  [[noreturn]] void Fail(const std::string& reason);

  std::filesystem::path target_;
  Durability durability_;
  std::filesystem::path temporary_;
  std::unique_ptr<std::FILE, FileCloser> file_;
};

// One whole file written the same way.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability = Durability::Cached);

}  // namespace kalvaro
