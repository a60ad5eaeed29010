#pragma once

#include <string>
#include <vector>

#include "model/formats/library_file.h"

namespace kalvaro {

// What happens to a model file that the target holds under the same name with other bytes.
// Model files are never rewritten: a file is taken whole from one library or the other.
enum class OnConflict { Fail, Skip, Replace };

// What a copy, merge or extract did, file by file.
struct TransferReport {
  std::vector<std::string> Added;      // files the target did not hold
  std::vector<std::string> Same;       // the target held them byte for byte: nothing to do
  std::vector<std::string> Replaced;   // conflicts the incoming file won
  std::vector<std::string> Skipped;    // conflicts the target's file kept
  std::vector<std::string> Conflicts;  // with OnConflict::Fail: the files that stop it
  std::vector<std::string> Missing;    // used models that neither library packs
  std::vector<std::string> Entries;    // tree entries added, by their paths ("Gates/Mux2.mod")
};

// The library to write, and what went into it; Bytes is empty when a conflict stopped it.
struct TransferResult {
  std::string Bytes;
  TransferReport Report;
};

struct CopyRequest {
  std::vector<std::string> Models;  // model file names ("Counter4.mod"; ".mod" may be left out)
  std::vector<std::string> Group;   // where their entries go; empty: the tree's top level
  bool WithUsed = false;            // bring every model they use, all the way down
  OnConflict Policy = OnConflict::Fail;
};

// The target library with the models copied in: files the target lacks are added after its
// own, and each model named gets an entry in the group (made when missing) unless the group
// has one of that text. A model named that from does not pack throws FormatError naming it.
// The sources name the libraries in messages.
TransferResult CopyModels(const LibraryImage& from, const LibraryImage& to,
                          const CopyRequest& request, const std::string& fromSource,
                          const std::string& toSource);

// a's settings, a's files then b's, a's tree with b's merged into it (groups of the same path
// become one, entries keep their order, a's first).
TransferResult MergeLibraries(const LibraryImage& a, const LibraryImage& b, OnConflict policy,
                              const std::string& aSource, const std::string& bSource);

// A library of one group of library: the group's models with every model they use, its
// settings, and a tree of the group alone. A group that does not exist throws FormatError.
TransferResult ExtractGroup(const LibraryImage& library, const std::vector<std::string>& group,
                            const std::string& source);

}  // namespace kalvaro
