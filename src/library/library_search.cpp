/*
 * Finds components across the open library and labels each hit with its group, model and
 * component. Find first lists its targets: the tree's model entries, then the model files of the
 * working folder. It then takes each file once, under the first target that names it. Page
 * supplies the text, from the cache while size and modification time both still match, otherwise
 * by reading the model again.
 */
#include "library/library_search.h"

#include <system_error>
#include <unordered_set>
#include <vector>

#include "library/library_session.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

const std::string kStep = " \u203A ";

std::string ModelName(const std::string& file) {
  // Only the last extension goes: "amp.v2.x" becomes "amp.v2".
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string GroupOf(const QModelIndex& entry) {
  std::vector<std::string> groups;
  // Climbing collects the innermost group first, so the loop below joins them in reverse.
  for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
    groups.push_back(ModelTree::TextUtf8(up));
  std::string group;
  for (auto step = groups.rbegin(); step != groups.rend(); ++step) {
    if (!group.empty()) group += kStep;
    group += *step;
  }
  return group;
}

// "group › model › component", without the group when there is none.
std::string HitLabel(const std::string& group, const std::string& model,
                     const std::string& component) {
  std::string label = group;
  if (!label.empty()) label += kStep;
  label += model;
  label += kStep;
  label += component;
  return label;
}

}  // namespace

const PageText* LibrarySearch::Page(const LibrarySession& session, const std::string& stored) {
  const std::filesystem::path path = session.Folder().FilePath(stored);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const auto modified = std::filesystem::last_write_time(path, error);
  if (error) {
    unreadable_.push_back(session.ShownName(stored));
    return nullptr;
  }
  // Spellings that name the same file share one cached page.
  const std::string key = FileNameKey(stored);
  if (auto kept = cache_.find(key);
      kept != cache_.end() && kept->second.Size == size && kept->second.Modified == modified)
    return &kept->second.Page;
  try {
    const ModelRecord record =
        ReadModelRecord(session.ReadStoredFile(stored), session.ShownName(stored));
    CachedPage& page = cache_[key];
    page = CachedPage{size, modified, ReadPageText(record.SchematicLines)};
    // The pointer stays good while other pages are added, until this entry is erased.
    return &page.Page;
  } catch (const Error&) {
    // Drops the outdated page, or the blank entry made above when reading the page text throws.
    cache_.erase(key);
    unreadable_.push_back(session.ShownName(stored));
    return nullptr;
  }
}

// The targets are taken from the tree here; the pages are read as a task, which a cancel
// stops with TaskCancelled (the pages read so far stay kept).
std::vector<LibraryHit> LibrarySearch::Find(const LibrarySession& session,
                                            const SearchText& query) {
  struct Target {
    std::string Stored;
    std::string Entry;
    std::string Group;
  };
  std::vector<Target> targets;
  for (const QModelIndex& entry : session.Tree().TreeOrder()) {
    if (!ModelTree::IsModelEntry(entry)) continue;
    // An entry whose file is not in the folder is left out without being reported as unreadable.
    if (const auto stored = session.Folder().FindFile(ModelTree::TextUtf8(entry)))
      targets.push_back({*stored, ModelTree::TextUtf8(entry), GroupOf(entry)});
  }
  const FileNameIndex listing = session.Folder().List();
  // This lists files the tree names too; the set of searched keys skips them later.
  for (const std::string& name : listing.Names())
    if (HasModelExtension(name)) targets.push_back({name, "", ""});

  unreadable_.clear();
  std::vector<LibraryHit> hits;
  std::unordered_set<std::string> searched;
  auto search = [&](const Target& target) {
    if (!searched.insert(FileNameKey(target.Stored)).second) return;
    const PageText* page = Page(session, target.Stored);
    // An empty query still reads the pages, so it fills the cache and the unreadable list but
    // gives no hits.
    if (page == nullptr || query.Empty()) return;
    for (int index : FindComponents(*page, query)) {
      const PlacedComponent& c = page->Components[static_cast<std::size_t>(index)];
      // A negative index turns into a huge one here, so the size check below gives it an empty
      // symbol name.
      const auto symbol = static_cast<std::size_t>(c.SymbolIndex);
      const std::string label = ComponentLabel(
          c, symbol < page->SymbolLines.size() ? SymbolLineName(page->SymbolLines[symbol]) : "");
      hits.push_back({target.Entry, target.Group, target.Stored, index,
                      HitLabel(target.Group, ModelName(target.Stored), label)});
    }
  };
  session.Tasks().Run({"Finding in the library", true}, [&](TaskProgress& progress) {
    std::size_t done = 0;
    for (const Target& target : targets) {
      StopWhenCancelled(progress);
      search(target);
      // Skipped duplicates count as well, so the progress ends at the full total.
      progress.Step(++done, targets.size(), target.Stored);
    }
  });
  return hits;
}

}  // namespace kalvaro
