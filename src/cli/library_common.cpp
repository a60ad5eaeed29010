#include "cli/library_common.h"

#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "model/errors.h"

namespace kalvaro::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  std::string suffix;
  for (int i = 0; i < 12; ++i, value >>= 4)
    suffix += kDigits[value & 0xF];
  return suffix;
}

// A hidden name of its own in target's folder, created exclusively so that no other file,
// and no link planted there, is ever opened in its place.
std::filesystem::path CreateSibling(const std::filesystem::path& target, FileHandle& handle) {
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    std::filesystem::path candidate =
        target.parent_path() / ("." + target.filename().string() + ".kalvaro-" + RandomSuffix());
    handle.reset(std::fopen(candidate.string().c_str(), "wbx"));
    if (handle) return candidate;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) break;
  }
  throw FileError(target.string(), "cannot be written: no new file can be made beside it");
}

}  // namespace

const LibraryChunk* FindPackedFile(const LibraryImage& image, std::string_view name) {
  for (const LibraryChunk& chunk : image.Files)
    if (SameFileName(chunk.Name, name)) return &chunk;
  return nullptr;
}

std::optional<TreeReadResult> ReadPackedTree(const LibraryImage& image, const std::string& path) {
  const LibraryChunk* tree = FindPackedFile(image, kTreeFileName);
  if (tree == nullptr) return std::nullopt;
  return ReadTreeText(image.Content(*tree), path + ": " + tree->Name);
}

bool IsModelFileName(std::string_view name) {
  constexpr std::string_view kSuffix = ".mod";
  return name.size() >= kSuffix.size() &&
         SameFileName(name.substr(name.size() - kSuffix.size()), kSuffix);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw FileError(path.string(), "is a folder, not a file");
  FileHandle file(std::fopen(path.string().c_str(), "rb"));
  if (!file) throw FileError(path.string(), "cannot be opened");
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw FileError(path.string(), "cannot be read: " + error.message());
  std::string bytes(size, '\0');
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (read != bytes.size() || std::fgetc(file.get()) != EOF)
    throw FileError(path.string(), "changed or failed while it was read");
  return bytes;
}

void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes) {
  FileHandle handle;
  const std::filesystem::path temporary = CreateSibling(target, handle);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), handle.get()) == bytes.size() &&
                       std::fflush(handle.get()) == 0;
  const bool closed = std::fclose(handle.release()) == 0;
  std::error_code error;
  if (written && closed) std::filesystem::rename(temporary, target, error);
  if (!written || !closed || error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw FileError(target.string(),
                    "cannot be written" + (error ? ": " + error.message() : std::string()));
  }
}

}  // namespace kalvaro::cli
