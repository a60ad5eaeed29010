#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"

namespace kalvaro {

// A library's files to check, wherever they lie: packed in a library file, or unpacked in
// the working folder of the library on show.
struct LibraryContents {
  std::string Source;              // names the library in messages: its path; may be empty
  std::vector<std::string> Files;  // every file, as stored, in the order to report them
  std::function<std::string(const std::string& stored)> Read;
  // The stored name a name stands for (letter case aside); nothing when there is none.
  std::function<std::optional<std::string>(const std::string& name)> Find;
  std::optional<TreeReadResult> Tree;  // nothing: the library holds no tree file
  // The packing's oddities (see LibraryImage).
  std::vector<std::string> SkippedNames;
  std::vector<std::string> ReplacedNames;
  std::size_t TrailingBytes = 0;
};

// The contents of a library read whole; the tree as the program reads the tree file.
LibraryContents ContentsOf(const LibraryImage& image, const std::string& path);

enum class FindingKind { Fault, Warning };

// One finding: the line a report shows ("fault: " or "warning: " before Text), and what it
// is about, so that a window can show it.
struct LibraryFinding {
  FindingKind Kind = FindingKind::Warning;
  std::string Text;                      // "damaged model: ..."
  std::string File;                      // the model file it is about; empty for none
  std::optional<std::size_t> TreeEntry;  // the tree entry (its place in tree order)
  std::string Line() const;
};

struct LibraryCheckResult {
  std::vector<LibraryFinding> Findings;  // in the order they were met
  std::size_t ReadableModels = 0;
  int Faults = 0;
  int Warnings = 0;
};

// Reads every model file in full, the tree and the used models lists. Faults: damaged models,
// missing used models, an unreadable tree. Warnings: dangling tree entries, unreached
// models, and the packing's oddities.
LibraryCheckResult CheckLibrary(const LibraryContents& contents);

}  // namespace kalvaro
