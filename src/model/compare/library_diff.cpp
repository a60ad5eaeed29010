/*
 * Compares two libraries in steps that share the members of one LibraryComparer. Files pairs
 * removed and added files of equal bytes as renames and records them; Tree uses those renames to
 * judge the entries and sets treeChanged_; Changed reads that flag when it lists files present in
 * both. For a model file, ChangedFile reads both versions and asks DiffModels, falling back to
 * byte sizes when that gives nothing.
 */
#include "model/compare/library_diff.h"

#include <optional>

#include "model/compare/dump_text.h"
#include "model/compare/model_diff.h"
#include "model/compare/tree_diff.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

std::string SizeText(std::size_t size) {
  return std::to_string(size) + " bytes";
}

bool IsTreeFile(const std::string& name) {
  return SameFileName(name, kTreeFileName);
}

class LibraryComparer {
 public:
  // Keeps references only, so both images and both source names must outlive the comparer;
  // DiffLibraries uses it within one expression.
  LibraryComparer(const LibraryImage& old, const LibraryImage& now, const std::string& oldSource,
                  const std::string& nowSource)
      : old_(old), now_(now), oldSource_(oldSource), nowSource_(nowSource) {}

  // The order matters beyond the report: Tree needs the rename maps from Files, and Changed needs
  // treeChanged_ from Tree. The result is moved out, so a comparer runs once.
  LibraryDiff Run() {
    Settings();
    Files();
    Tree();
    Changed();
    return std::move(diff_);
  }

 private:
  void Add(Difference d) { diff_.Differences.push_back(std::move(d)); }

  void Settings() {
    const auto& a = old_.SettingsLines;
    const auto& b = now_.SettingsLines;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      // A line one version lacks reads as empty, so a missing line against an empty one is no
      // difference.
      const std::string oldLine = i < a.size() ? a[i] : "", nowLine = i < b.size() ? b[i] : "";
      if (oldLine != nowLine)
        Add({"setting", SettingsLineName(i), -1, ChangeKind::Changed, "", Quoted(oldLine),
             Quoted(nowLine)});
    }
  }

  // Files by name, letter case aside; a removed file whose bytes an added one holds is renamed.
  void Files() {
    std::vector<const LibraryChunk*> removed, added;
    for (const LibraryChunk& chunk : old_.Files)
      if (!IsTreeFile(chunk.Name) && now_.FindFile(chunk.Name) == nullptr)
        removed.push_back(&chunk);
    for (const LibraryChunk& chunk : now_.Files)
      if (!IsTreeFile(chunk.Name) && old_.FindFile(chunk.Name) == nullptr) added.push_back(&chunk);
    std::vector<bool> addedTaken(added.size(), false);
    for (const LibraryChunk* gone : removed) {
      // The first free twin wins: if A and B hold the same bytes and only C was added with them, A
      // (earlier in the old library) is renamed to C and B is removed.
      std::optional<std::size_t> twin;
      for (std::size_t k = 0; k < added.size() && !twin; ++k)
        if (!addedTaken[k] && now_.Content(*added[k]) == old_.Content(*gone)) twin = k;
      if (twin) {
        addedTaken[*twin] = true;
        renamed_[FileNameKey(gone->Name)] = FileNameKey(added[*twin]->Name);
        renamedTo_[FileNameKey(gone->Name)] = added[*twin]->Name;
        Add({"file", gone->Name, -1, ChangeKind::Renamed, "", Quoted(gone->Name),
             Quoted(added[*twin]->Name)});
      } else {
        Add({"file", gone->Name, -1, ChangeKind::Removed, "", SizeText(gone->Size), ""});
      }
    }
    for (std::size_t k = 0; k < added.size(); ++k)
      if (!addedTaken[k])
        Add({"file", added[k]->Name, -1, ChangeKind::Added, "", "", SizeText(added[k]->Size)});
  }

  static std::vector<TreeLine> TreeOf(const LibraryImage& image, const std::string& source) {
    const LibraryChunk* tree = image.FindFile(kTreeFileName);
    if (tree == nullptr) return {};
    return ReadTreeText(image.Content(*tree), source + ": " + tree->Name).Lines;
  }

  void Tree() {
    const std::vector<TreeLine> oldLines = TreeOf(old_, oldSource_),
                                nowLines = TreeOf(now_, nowSource_);
    // The returned predicate refers to the image without copying it, which holds because both
    // images outlive the DiffTrees call.
    auto namesFile = [](const LibraryImage& image) {
      return [&image](std::string_view text) {
        return IsPlainFileName(text) && image.FindFile(text) != nullptr;
      };
    };
    std::vector<Difference> tree =
        DiffTrees({oldLines, namesFile(old_)}, {nowLines, namesFile(now_)}, renamed_);
    // True also when DiffTrees reports nothing but the renames account for the new entries;
    // Changed then leaves the tree file out.
    treeChanged_ = !tree.empty() || RenamesExplain(oldLines, nowLines);
    for (Difference& d : tree)
      Add(std::move(d));
  }

  // Whether the new tree is the old one with the renamed files' entries renamed: then the
  // file renames tell all that changed in it.
  bool RenamesExplain(std::vector<TreeLine> oldLines, const std::vector<TreeLine>& nowLines) const {
    if (renamedTo_.empty()) return false;
    // oldLines is a copy, so its texts can be overwritten with the new names; an entry added,
    // dropped or put elsewhere still makes the final comparison fail.
    for (TreeLine& line : oldLines) {
      auto renamed = renamedTo_.find(FileNameKey(line.Text));
      if (renamed != renamedTo_.end()) line.Text = renamed->second;
    }
    return oldLines == nowLines;
  }

  // Files of both versions whose bytes differ, in the new library's order of names.
  void Changed() {
    std::vector<const LibraryChunk*> changed;
    for (const LibraryChunk& chunk : now_.Files) {
      const LibraryChunk* before = old_.FindFile(chunk.Name);
      // Added files have no old version here, and removed ones are never reached; Files has
      // reported both.
      if (before == nullptr || old_.Content(*before) == now_.Content(chunk)) continue;
      if (IsTreeFile(chunk.Name) && treeChanged_) continue;
      changed.push_back(&chunk);
    }
    std::sort(changed.begin(), changed.end(), [](const LibraryChunk* a, const LibraryChunk* b) {
      return FileNameLess(a->Name, b->Name);
    });
    for (const LibraryChunk* chunk : changed)
      ChangedFile(*old_.FindFile(chunk->Name), *chunk);
  }

  void ChangedFile(const LibraryChunk& before, const LibraryChunk& after) {
    Difference bytes{"file",
                     after.Name,
                     -1,
                     ChangeKind::Changed,
                     "bytes",
                     SizeText(before.Size),
                     SizeText(after.Size)};
    if (!HasModelExtension(after.Name)) return Add(std::move(bytes));
    std::vector<Difference> inside;
    // A FormatError from either version leaves inside empty, so the file is listed by its bytes
    // below; one fault is recorded even when neither version reads.
    try {
      inside = DiffModels(
          ReadModelRecord(std::string(old_.Content(before)), oldSource_ + ": " + before.Name),
          ReadModelRecord(std::string(now_.Content(after)), nowSource_ + ": " + after.Name));
    } catch (const FormatError& error) {
      diff_.Faults.emplace_back(error.what());
    }
    // Also taken when both models read alike though their bytes differ.
    if (inside.empty()) return Add(std::move(bytes));
    // No field or sizes here: the details go into ModelDifferences under the same name.
    Add({"file", after.Name, -1, ChangeKind::Changed});
    diff_.ModelDifferences[after.Name] = std::move(inside);
  }

  const LibraryImage& old_;
  const LibraryImage& now_;
  const std::string& oldSource_;
  const std::string& nowSource_;
  std::map<std::string, std::string> renamed_;    // file name keys, old to new
  std::map<std::string, std::string> renamedTo_;  // old file name key to the new name
  bool treeChanged_ = false;
  LibraryDiff diff_;
};

}  // namespace

LibraryDiff DiffLibraries(const LibraryImage& old, const LibraryImage& now,
                          const std::string& oldSource, const std::string& nowSource) {
  return LibraryComparer(old, now, oldSource, nowSource).Run();
}

}  // namespace kalvaro
