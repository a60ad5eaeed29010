#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvaro {

// Lost, Gained and Rewired tell what happened to the pins of a net (see DiffConnections).
enum class ChangeKind { Added, Removed, Changed, Moved, Turned, Renamed, Lost, Gained, Rewired };

// "added", "removed", "changed", "moved", "turned", "renamed", "lost", "gained", "rewired".
std::string_view ChangeName(ChangeKind change);

// One difference between two versions of a model or a library, as a review lists it: what
// kind of item (a part, a component, a tree entry), which one, what happened to it, and the
// old and new values as the dump writes them.
struct Difference {
  Difference() = default;
  Difference(std::string item, std::string name, int index, ChangeKind change,
             std::string field = {}, std::string old = {}, std::string now = {},
             int oldComponent = -1, int newComponent = -1)
      : Item(std::move(item)),
        Name(std::move(name)),
        Index(index),
        Change(change),
        Field(std::move(field)),
        Old(std::move(old)),
        New(std::move(now)),
        OldComponent(oldComponent),
        NewComponent(newComponent) {}

  std::string Item;  // "part", "component", "value text", "wire", "net", "tree entry"...
  std::string Name;  // the item's name; empty for items known by their index alone
  int Index = -1;    // a line, field or value text number; -1 when the name says it all
  ChangeKind Change = ChangeKind::Changed;
  std::string Field;  // what of the item changed ("pins", "kind"); empty: the item itself
  std::string Old;    // empty for an added item
  std::string New;    // empty for a removed item
  // Components of a schematic: their index on the old and on the new page, -1 for none. A
  // connection names the component of its pin, for a review to point at.
  int OldComponent = -1;
  int NewComponent = -1;

  friend bool operator==(const Difference&, const Difference&) = default;
};

// The difference as one line of a review: item, quoted name, index, change, field, then
// "old -> new", or the one value an added or removed item has:
//   component "U1" moved: (10, 20) -> (30, 20)
// Differences of connections read in words instead (see ConnectionLine).
std::string DifferenceLine(const Difference& difference);

// The edits between two lists of lines (see DiffLines) as differences of item, each known by
// its line number (the new one, or the old one for a removed line).
void AddLineDifferences(const char* item, const std::vector<std::string>& old,
                        const std::vector<std::string>& now, std::vector<Difference>& out);

}  // namespace kalvaro
