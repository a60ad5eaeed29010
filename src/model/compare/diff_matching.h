#pragma once

#include <string>
#include <vector>

namespace kalvaro {

// Which item of the other list each item is paired with; -1 for none.
struct Matching {
  std::vector<int> NewOfOld;
  std::vector<int> OldOfNew;
};

// Pairs items that share a key: the k-th old item of a key with the k-th new item of it.
Matching MatchByKey(const std::vector<std::string>& oldKeys,
                    const std::vector<std::string>& newKeys);

// One edit between two lists of lines: a line removed (New -1), added (Old -1), or replaced
// by another at the same place (both set).
struct LineEdit {
  int Old = -1;
  int New = -1;
};

// The edits that turn old into now, in order, keeping the longest run of common lines; a
// removal and an addition at the same place pair up as replacements. Lists too long for that
// search are compared line by line.
std::vector<LineEdit> DiffLines(const std::vector<std::string>& old,
                                const std::vector<std::string>& now);

}  // namespace kalvaro
