/*
 * Writes one difference as a line of text, and turns line edits into differences. DifferenceLine
 * passes nets and their pins to ConnectionLine and joins the set fields of the others with blanks,
 * while AddLineDifferences takes its edits from DiffLines and quotes their lines.
 */
#include "model/compare/difference.h"

#include "model/compare/connection_line.h"
#include "model/compare/diff_matching.h"
#include "model/compare/dump_text.h"

namespace kalvaro {

std::string_view ChangeName(ChangeKind change) {
  switch (change) {
    case ChangeKind::Added:
      return "added";
    case ChangeKind::Removed:
      return "removed";
    case ChangeKind::Moved:
      return "moved";
    case ChangeKind::Turned:
      return "turned";
    case ChangeKind::Renamed:
      return "renamed";
    case ChangeKind::Lost:
      return "lost";
    case ChangeKind::Gained:
      return "gained";
    case ChangeKind::Rewired:
      return "rewired";
    case ChangeKind::Changed:
      break;
  }
  // Changed leaves the switch by break and shares this return with values outside the enum.
  return "changed";
}

std::string DifferenceLine(const Difference& d) {
  if (IsConnectionDifference(d)) return ConnectionLine(d);
  std::string line = d.Item;
  if (!d.Name.empty()) line += " " + Quoted(d.Name);
  if (d.Index >= 0) line += " " + std::to_string(d.Index);
  line += " ";
  line += ChangeName(d.Change);
  if (!d.Field.empty()) line += " " + d.Field;
  if (!d.Old.empty() && !d.New.empty())
    line += ": " + d.Old + " -> " + d.New;
  else if (!d.Old.empty() || !d.New.empty())
    line += ": " + d.Old + d.New;
  return line;
}

void AddLineDifferences(const char* item, const std::vector<std::string>& old,
                        const std::vector<std::string>& now, std::vector<Difference>& out) {
  for (const LineEdit& edit : DiffLines(old, now)) {
    // The index counts from 0; a replaced line goes by its place in the new list.
    Difference d{item, "", edit.New >= 0 ? edit.New : edit.Old, ChangeKind::Changed};
    d.Change = edit.Old < 0 ? ChangeKind::Added
                            : (edit.New < 0 ? ChangeKind::Removed : ChangeKind::Changed);
    // Quoted, a blank line becomes two quote marks, so DifferenceLine still sees a value and
    // prints it.
    if (edit.Old >= 0) d.Old = Quoted(old[static_cast<std::size_t>(edit.Old)]);
    if (edit.New >= 0) d.New = Quoted(now[static_cast<std::size_t>(edit.New)]);
    out.push_back(std::move(d));
  }
}

}  // namespace kalvaro
