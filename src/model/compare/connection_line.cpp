/*
 * Words the differences of nets and their pins as sentences: DifferenceLine asks
 * IsConnectionDifference first and hands such a difference to ConnectionLine, which leaves names
 * and values unquoted.
 */
#include "model/compare/connection_line.h"

namespace kalvaro {
namespace {

std::string PinsOrNothing(const std::string& pins) {
  return pins.empty() ? "nothing" : pins;
}

}  // namespace

bool IsConnectionDifference(const Difference& d) {
  return d.Item == kNetItem || d.Item == kBusNetItem || d.Item == kNetPinItem;
}

std::string ConnectionLine(const Difference& d) {
  if (d.Change == ChangeKind::Rewired)
    return d.Name + " now joins " + PinsOrNothing(d.New) + ", was " + PinsOrNothing(d.Old);
  std::string line = d.Item;
  if (!d.Name.empty()) line += " " + d.Name;
  line += " ";
  line += ChangeName(d.Change);
  if (!d.Field.empty()) line += " " + d.Field;
  // A lost or gained pin completes the sentence; other changes give their values after ":".
  const bool sentence = d.Change == ChangeKind::Lost || d.Change == ChangeKind::Gained;
  // With one side empty, d.Old + d.New is just the side that is set; with both empty the line ends
  // at the field.
  if (!d.Old.empty() && !d.New.empty())
    line += ": " + d.Old + " -> " + d.New;
  else if (!d.Old.empty() || !d.New.empty())
    line += (sentence ? " " : ": ") + d.Old + d.New;
  return line;
}

}  // namespace kalvaro
