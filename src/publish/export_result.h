#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kalvaro {

// What a library export did, the same for its pictures, its book and its site.
struct ExportResult {
  std::size_t Models = 0;  // models the export had to show
  // What was written: the pictures below their folder ("/" between names, in tree order),
  // the book's file, or the site's folder once the whole site stands there.
  std::vector<std::string> Written;
  std::size_t Pages = 0;  // the book's pages, or the site's model pages
  // One sentence per model that could not be shown whole, naming the library or the model's
  // file and what is wrong, in tree order; the rest of the export is complete.
  std::vector<std::string> Faults;
  // The progress was cancelled before the end: the pictures written so far stay; a book or
  // a site is not written at all.
  bool Cancelled = false;
};

}  // namespace kalvaro
