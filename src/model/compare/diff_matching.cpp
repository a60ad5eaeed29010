/*
 * Pairs items by key and finds the edits between two lists of lines. DiffLines fills a table of
 * common lengths from the end of both lists, then walks it from the start, collecting removals and
 * additions until a common line; FlushRun turns each such stretch into edits. Lists too long for
 * the table go to DiffByIndex instead.
 */
#include "model/compare/diff_matching.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace kalvaro {
namespace {

// Above this many cells the common-run table would cost more than the comparison is worth.
constexpr std::size_t kMaxTableCells = 4'000'000;

// Never looks for a shifted line: inserting X before A, B gives {0, 0}, {1, 1} and {-1, 2}, where
// the table would give the single edit {-1, 0}.
std::vector<LineEdit> DiffByIndex(const std::vector<std::string>& old,
                                  const std::vector<std::string>& now) {
  std::vector<LineEdit> edits;
  const std::size_t count = std::max(old.size(), now.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int o = i < old.size() ? static_cast<int>(i) : -1;
    const int n = i < now.size() ? static_cast<int>(i) : -1;
    if (o < 0 || n < 0 || old[i] != now[i]) edits.push_back({o, n});
  }
  return edits;
}

// Pairs the removals and additions of one place: first with first, and so on.
void FlushRun(std::vector<int>& removed, std::vector<int>& added, std::vector<LineEdit>& edits) {
  const std::size_t pairs = std::min(removed.size(), added.size());
  for (std::size_t k = 0; k < pairs; ++k)
    edits.push_back({removed[k], added[k]});
  for (std::size_t k = pairs; k < removed.size(); ++k)
    edits.push_back({removed[k], -1});
  for (std::size_t k = pairs; k < added.size(); ++k)
    edits.push_back({-1, added[k]});
  removed.clear();
  added.clear();
}

}  // namespace

Matching MatchByKey(const std::vector<std::string>& oldKeys,
                    const std::vector<std::string>& newKeys) {
  Matching matching{std::vector<int>(oldKeys.size(), -1), std::vector<int>(newKeys.size(), -1)};
  std::unordered_map<std::string, std::vector<int>> waiting;
  // Filled from the end so that back() is the lowest free index: new keys R, C, R store 2, 0 for
  // R, and the first old R takes 0, the second 2, a third none.
  for (std::size_t i = newKeys.size(); i-- > 0;)
    waiting[newKeys[i]].push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < oldKeys.size(); ++i) {
    auto found = waiting.find(oldKeys[i]);
    if (found == waiting.end() || found->second.empty()) continue;
    const int n = found->second.back();
    found->second.pop_back();
    matching.NewOfOld[i] = n;
    matching.OldOfNew[static_cast<std::size_t>(n)] = static_cast<int>(i);
  }
  return matching;
}

std::vector<LineEdit> DiffLines(const std::vector<std::string>& old,
                                const std::vector<std::string>& now) {
  const std::size_t rows = old.size() + 1, columns = now.size() + 1;
  // Two lists of 1999 lines need exactly 4,000,000 cells and still use the table; one line more on
  // either side does not.
  if (rows * columns > kMaxTableCells) return DiffByIndex(old, now);
  // common[i][j]: the longest common run of old[i..] and now[j..].
  std::vector<std::uint32_t> common(rows * columns, 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * columns + j]; };
  for (std::size_t i = old.size(); i-- > 0;)
    for (std::size_t j = now.size(); j-- > 0;)
      at(i, j) = old[i] == now[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  std::vector<LineEdit> edits;
  std::vector<int> removed, added;
  std::size_t i = 0, j = 0;
  while (i < old.size() || j < now.size()) {
    if (i < old.size() && j < now.size() && old[i] == now[j]) {
      FlushRun(removed, added, edits);
      ++i;
      ++j;
    } else if (j == now.size() || (i < old.size() && at(i + 1, j) >= at(i, j + 1))) {
      // On a tie the removal goes first. The tests before it also keep at() within the table once
      // either list is used up.
      removed.push_back(static_cast<int>(i++));
    } else {
      added.push_back(static_cast<int>(j++));
    }
  }
  FlushRun(removed, added, edits);
  return edits;
}

}  // namespace kalvaro
