/*
 * Lists what differs between two model records, in a fixed order of sections. Parts and ports are
 * matched by name through DiffNamed, and a matched pair is compared field by field; used models
 * are compared as a set, and extras and block data as sequences of lines, after being turned into
 * text where they hold numbers or bytes. The schematic comes last and is left to DiffSchematics.
 * The helpers append to the same vector, so the order of calls in DiffModels is the order of the
 * result.
 */
#include "model/compare/model_diff.h"

#include <functional>

#include "model/compare/diff_matching.h"
#include "model/compare/dump_text.h"
#include "model/compare/schematic_diff.h"
#include "model/formats/part_kinds.h"

namespace kalvaro {
namespace {

template <typename T>
std::vector<std::string> NamesOf(const std::vector<T>& items) {
  std::vector<std::string> names;
  names.reserve(items.size());
  for (const T& item : items)
    names.push_back(item.Name);
  return names;
}

std::string PartText(const Part& p) {
  return "kind " + std::to_string(p.Kind) + " " + Quoted(PartKindName(p.Kind)) + " pins " +
         NumberList(p.PinValues) + " reals " + NumberList(p.Reals) + " flags " + FlagList(p.Flags);
}

std::string PortText(const Port& p) {
  return "kind " + std::to_string(p.Kind) + " value " + std::to_string(p.Value);
}

// Items matched by name: each unmatched one removed or added, each pair compared by compare.
template <typename T>
void DiffNamed(const char* item, const std::vector<T>& old, const std::vector<T>& now,
               std::string (*describe)(const T&),
               const std::function<void(const T&, const T&, std::vector<Difference>&)>& compare,
               std::vector<Difference>& out) {
  // Duplicates pair in order: two old items U1 against one new U1 compare the first and remove the
  // second. A renamed item matches nothing and shows as one removal and one addition.
  const Matching matching = MatchByKey(NamesOf(old), NamesOf(now));
  for (std::size_t o = 0; o < old.size(); ++o)
    if (matching.NewOfOld[o] < 0)
      out.push_back({item, old[o].Name, -1, ChangeKind::Removed, "", describe(old[o]), ""});
  // Additions and changed pairs come in the new order, after the removals in the old one.
  for (std::size_t n = 0; n < now.size(); ++n) {
    const int o = matching.OldOfNew[n];
    if (o < 0)
      out.push_back({item, now[n].Name, -1, ChangeKind::Added, "", "", describe(now[n])});
    else
      compare(old[static_cast<std::size_t>(o)], now[n], out);
  }
}

void AddField(std::vector<Difference>& out, const char* item, const std::string& name,
              const char* field, std::string old, std::string now) {
  // Compares the texts, not the numbers, so what the report would show alike is no difference.
  if (old != now)
    out.push_back({item, name, -1, ChangeKind::Changed, field, std::move(old), std::move(now)});
}

// Gives one difference for each field that differs, so a part can appear up to four times; the
// names are equal, since the pair was matched by them.
void ComparePart(const Part& a, const Part& b, std::vector<Difference>& out) {
  AddField(out, "part", b.Name, "kind", std::to_string(a.Kind) + " " + Quoted(PartKindName(a.Kind)),
           std::to_string(b.Kind) + " " + Quoted(PartKindName(b.Kind)));
  AddField(out, "part", b.Name, "pins", NumberList(a.PinValues), NumberList(b.PinValues));
  AddField(out, "part", b.Name, "reals", NumberList(a.Reals), NumberList(b.Reals));
  AddField(out, "part", b.Name, "flags", FlagList(a.Flags), FlagList(b.Flags));
}

void ComparePort(const Port& a, const Port& b, std::vector<Difference>& out) {
  AddField(out, "port", b.Name, "kind", std::to_string(a.Kind), std::to_string(b.Kind));
  AddField(out, "port", b.Name, "value", std::to_string(a.Value), std::to_string(b.Value));
}

// The first line names the model itself; the others are a set of names.
void DiffUsedModels(const std::vector<std::string>& old, const std::vector<std::string>& now,
                    std::vector<Difference>& out) {
  // An empty list counts as an empty name, so going from no lines to the line M reports the name
  // as changed.
  const std::string oldSelf = old.empty() ? "" : old[0], nowSelf = now.empty() ? "" : now[0];
  if (oldSelf != nowSelf)
    out.push_back(
        {"model name", "", -1, ChangeKind::Changed, "", Quoted(oldSelf), Quoted(nowSelf)});
  // Skips the first line, if there is one. With old M, A, B and new M, B, C the rest gives A
  // removed and C added; a mere change of order gives nothing.
  const std::vector<std::string> a(old.begin() + (old.empty() ? 0 : 1), old.end());
  const std::vector<std::string> b(now.begin() + (now.empty() ? 0 : 1), now.end());
  const Matching matching = MatchByKey(a, b);
  for (std::size_t o = 0; o < a.size(); ++o)
    if (matching.NewOfOld[o] < 0) out.push_back({"used model", a[o], -1, ChangeKind::Removed});
  for (std::size_t n = 0; n < b.size(); ++n)
    if (matching.OldOfNew[n] < 0) out.push_back({"used model", b[n], -1, ChangeKind::Added});
}

// One line for each triple, such as "1 2 3", so AddLineDifferences can treat the values as lines.
std::vector<std::string> TripleTexts(const std::vector<std::array<std::int32_t, 3>>& values) {
  std::vector<std::string> texts;
  for (const auto& v : values)
    texts.push_back(std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]));
  return texts;
}

std::vector<std::string> HexTexts(const std::vector<std::string>& records) {
  std::vector<std::string> texts;
  for (const std::string& record : records)
    texts.push_back(HexBytes(record));
  return texts;
}

void DiffSavedSymbols(const std::optional<std::string>& old, const std::optional<std::string>& now,
                      std::vector<Difference>& out) {
  // Both absent returns here too. An empty saved symbol still differs from none: it is quoted, so
  // the difference carries a value.
  if (old == now) return;
  Difference d{"saved symbol", "", -1, ChangeKind::Changed};
  d.Change = !old ? ChangeKind::Added : (!now ? ChangeKind::Removed : ChangeKind::Changed);
  if (old) d.Old = Quoted(*old);
  if (now) d.New = Quoted(*now);
  out.push_back(std::move(d));
}

}  // namespace

std::vector<Difference> DiffModels(const ModelRecord& old, const ModelRecord& now) {
  std::vector<Difference> out;
  if (old.PartTableValue != now.PartTableValue)
    out.push_back({"part table value", "", -1, ChangeKind::Changed, "",
                   std::to_string(old.PartTableValue), std::to_string(now.PartTableValue)});
  // The type is given outright because T cannot be deduced from a plain function passed for the
  // std::function parameter.
  DiffNamed<Part>("part", old.Parts, now.Parts, PartText, ComparePart, out);
  DiffNamed<Port>("port", old.Ports, now.Ports, PortText, ComparePort, out);
  AddLineDifferences("symbol extras record", HexTexts(old.ExtraRecords), HexTexts(now.ExtraRecords),
                     out);
  AddLineDifferences("symbol extras line", old.SymbolExtras, now.SymbolExtras, out);
  DiffUsedModels(old.UsedModels, now.UsedModels, out);
  AddLineDifferences("block value", TripleTexts(old.BlockValues), TripleTexts(now.BlockValues),
                     out);
  AddLineDifferences("block text", old.BlockTexts, now.BlockTexts, out);
  DiffSavedSymbols(old.SavedSymbol, now.SavedSymbol, out);
  DiffSchematics(old.SchematicLines, now.SchematicLines, out);
  return out;
}

}  // namespace kalvaro
