#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"

namespace kalvaro {

// A file of the working folder that an edit wrote or removed. Names are as the folder
// stored them (an import may replace "counter.mod" by "Counter.mod"); a key names the bytes
// in KeptFiles, nothing means there was no such file.
struct FileChange {
  std::string NameBefore;
  std::optional<std::string> Before;
  std::string NameAfter;
  std::optional<std::string> After;
};

// One edit of the library as undo and redo need it: the tree, the settings and the files
// before and after, and the tree entry to select afterwards (its place in tree order).
struct LibraryEdit {
  std::string Text;  // what it did, as the menu names it: "Delete Counter4.mod"
  // Whether the edit sets the modified flag: moves and Refresh do not.
  bool MarksModified = true;
  std::vector<TreeLine> TreeBefore;
  std::vector<TreeLine> TreeAfter;
  ViewSettings SettingsBefore;
  ViewSettings SettingsAfter;
  std::vector<FileChange> Files;
  std::optional<std::size_t> SelectBefore;
  std::optional<std::size_t> SelectAfter;
};

// The edits in the order they were made, where undo and redo stand among them, and which
// place is the state the library file holds (the last open or save).
class EditHistory final {
 public:
  // A new edit after the current place; the edits that could be redone go.
  void Push(LibraryEdit edit);
  // Forgets every edit; the start is then the saved state.
  void Clear();

  const LibraryEdit* NextUndo() const;
  const LibraryEdit* NextRedo() const;
  // Move the current place one edit back or forward; false when there is none.
  bool StepBack();
  bool StepForward();

  // The current place is what the library file holds now.
  void MarkSaved() { saved_ = place_; }
  // No place of the history is what the library file holds (a change outside it was made).
  void MarkUnsaved() { saved_.reset(); }
  // Whether the current place differs from the saved one by an edit that sets the flag.
  bool Modified() const;

 private:
  std::vector<LibraryEdit> edits_;
  std::size_t place_ = 0;  // edits before it are done
  std::optional<std::size_t> saved_ = 0;
};

// The settings after undoing or redoing a settings edit over current: only the settings the
// edit changed go from `from` to `to`, so later changes that are no edits (a zoom step) stay.
ViewSettings ApplySettingsChange(const ViewSettings& current, const ViewSettings& from,
                                 const ViewSettings& to);

}  // namespace kalvaro
