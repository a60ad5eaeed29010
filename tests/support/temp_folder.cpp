/*
 * Claims a randomly named folder on construction and deletes its tree on destruction.
 */
#include "support/temp_folder.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace kalvaro::testing {

TempFolder::TempFolder() {
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = parent / ("kalvaro-test-" + std::to_string(random()));
    // False means the folder already exists; another number is tried, so the destructor never
    // removes a folder made elsewhere.
    if (std::filesystem::create_directory(candidate)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("cannot create a folder in " + parent.string());
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kalvaro::testing
