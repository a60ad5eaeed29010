#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace kalvaro::testing {

// Whether pdfinfo and pdftotext (poppler-utils) can be run.
bool HasPoppler();

#define REQUIRE_POPPLER()                                                     \
  if (!::kalvaro::testing::HasPoppler())                                      \
  GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed: " \
                  "scripts/install-deps installs them"

// What a poppler tool prints (the paths are the tests' own temp files); a failing tool fails
// the test.
std::string Run(const std::string& command, const TempFolder& folder);

// How pdftotext sets a page's text: as it stands on the page, or in its default reading
// order, the order a text-to-speech tool or a search index takes.
enum class TextOrder { Layout, Reading };

std::string PageText(const std::filesystem::path& pdf, int page, const TempFolder& folder,
                     TextOrder order = TextOrder::Layout);

// The lines of a page's text in reading order, empty lines left out.
std::vector<std::string> ReadingLines(const std::filesystem::path& pdf, int page,
                                      const TempFolder& folder);

// A word of a page as pdftotext finds it, its box in points from the page's top-left corner.
struct PageWord {
  std::string Text;
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// The words of a page (from 1) in reading order.
std::vector<PageWord> PageWords(const std::filesystem::path& pdf, int page,
                                const TempFolder& folder);

int PageCount(const std::filesystem::path& pdf, const TempFolder& folder);

// "595 x 842" for an upright A4 page: the size pdfinfo gives, rounded to points.
std::string PageSize(const std::filesystem::path& pdf, int page, const TempFolder& folder);

}  // namespace kalvaro::testing
