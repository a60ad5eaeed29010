#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/formats/page_text.h"
#include "model/symbols/component_search.h"

namespace kalvaro {

class LibrarySession;

// One component found in a model of the library.
struct LibraryHit {
  std::string Entry;      // the tree entry that names the model (UTF-8); empty: none does
  std::string Group;      // the groups above that entry, joined by " › "
  std::string ModelFile;  // as the working folder names it
  int Component = 0;      // index on the model's page
  std::string Label;      // "group › model › component"
};

// Finds components in every model of the open library: the models of the tree's entries in
// tree order, then the models only other models use. Each model's page is read once and kept
// until its file changes, so searching again costs no reading.
class LibrarySearch {
 public:
  // Reads the pages through the session's task runner; TaskCancelled when the user stopped it.
  std::vector<LibraryHit> Find(const LibrarySession& session, const SearchText& query);
  // The pages kept; models that could not be read are not searched (and not kept).
  std::size_t CachedPages() const { return cache_.size(); }
  // Files that could not be read by the last Find, named as messages name them.
  const std::vector<std::string>& Unreadable() const { return unreadable_; }

 private:
  struct CachedPage {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Modified;
    PageText Page;
  };

  const PageText* Page(const LibrarySession& session, const std::string& stored);

  std::unordered_map<std::string, CachedPage> cache_;
  std::vector<std::string> unreadable_;
};

}  // namespace kalvaro
