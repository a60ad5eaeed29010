#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/file_bytes.h"

namespace kalvaro {

// Paths the user chose (dialogs, the command line) travel as UTF-8 texts.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// Writes through a temporary file beside the target and renames it over the target only
// when every byte is written: a failed write leaves the old file as it was. FileError
// naming the path on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same written piece by piece: the target changes only at Commit(); a writer dropped
// before that leaves it as it was.
class AtomicFileWriter final {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& path);  // FileError
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);  // FileError
  void Commit();                       // FileError

 private:
  struct State;
  std::filesystem::path path_;
  std::unique_ptr<State> state_;
};

// A plain write, creating or replacing the file; FileError naming the path on failure.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kalvaro
