#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/files/file_system_ops.h"

namespace kalvaro::testing {

// The system's file calls, counted, with one of them failing as a full or broken disk makes
// it fail: the call numbered FailAt (from 1) does nothing and returns the error; the calls
// after it work again, so cleaning up after the failure is not itself made to fail. Put in
// place for as long as it lives.
class FaultyFileSystem final : public FileSystemOps {
 public:
  FaultyFileSystem();
  ~FaultyFileSystem() override;
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // Counting starts again; 0 fails nothing.
  void FailAt(std::size_t call, std::errc error);
  bool Failed() const { return failed_; }
  // The name of the call that failed ("Write", "RemoveAll"...), empty when none did.
  std::string_view FailedCall() const { return failedCall_; }

  std::FILE* CreateNew(const std::filesystem::path& path, std::error_code& error) override;
  std::error_code Write(std::FILE* file, std::string_view bytes) override;
  std::error_code Flush(std::FILE* file) override;
  std::error_code Sync(std::FILE* file) override;
  std::error_code Close(std::FILE* file) override;
  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
  std::error_code Exchange(const std::filesystem::path& first,
                           const std::filesystem::path& second) override;
  std::error_code Remove(const std::filesystem::path& path) override;
  std::error_code MakeFolders(const std::filesystem::path& path) override;
  std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent,
                                         std::string_view prefix, std::error_code& error) override;
  std::error_code RemoveAll(const std::filesystem::path& path) override;
  // What FreeSpace answers; nothing set: what the system says.
  void SetFreeSpace(std::optional<std::uintmax_t> bytes) { freeSpace_ = bytes; }
  std::uintmax_t FreeSpace(const std::filesystem::path& path, std::error_code& error) override;

 private:
  // The error when this call is the one to fail.
  std::error_code Next(const char* call);

  std::size_t calls_ = 0;
  std::size_t failAt_ = 0;
  std::errc error_ = std::errc::no_space_on_device;
  bool failed_ = false;
  const char* failedCall_ = "";
  std::optional<std::uintmax_t> freeSpace_;
};

// Every file under folder, at any depth, as "relative path" = bytes (folders as "relative/").
std::vector<std::pair<std::string, std::string>> FolderContents(
    const std::filesystem::path& folder);

// The hidden files of unfinished writes found under folder, at any depth.
std::vector<std::string> TemporaryLeftovers(const std::filesystem::path& folder);

// The errors the fault-injection tests make a write fail with.
struct InjectedError {
  const char* name;
  std::errc error;
};

inline std::vector<InjectedError> InjectedErrors() {
  return {{"DiskFull", std::errc::no_space_on_device},
          {"InputOutput", std::errc::io_error},
          {"NoPermission", std::errc::permission_denied}};
}

}  // namespace kalvaro::testing
