/*
 * Compares two schematic texts and appends what differs to the caller's list. DiffSchematics reads
 * both pages, then reports header fields, components, wires and connections in that order. One
 * component matching serves both the component and the connection step, so they agree on which
 * components are the same. ComponentPair holds the comparison of two matched components, while
 * unmatched ones are told whole as removed or added.
 */
#include "model/compare/schematic_diff.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "model/compare/connection_diff.h"
#include "model/compare/diff_matching.h"
#include "model/compare/dump_text.h"
#include "model/compare/model_dump.h"
#include "model/symbols/component_match.h"
#include "model/symbols/component_search.h"
#include "model/symbols/wire_segments.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

std::vector<std::string> HeaderFields(const std::vector<std::string>& lines) {
  std::vector<std::string> fields;
  if (lines.empty()) return fields;
  const std::string& header = lines[0];
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = header.find(',', start);
    // At the last field comma is npos, and the huge length that results makes substr take the rest
    // of the line.
    fields.push_back(header.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

void DiffHeaders(const std::vector<std::string>& old, const std::vector<std::string>& now,
                 std::vector<Difference>& out) {
  const std::vector<std::string> a = HeaderFields(old), b = HeaderFields(now);
  // Runs to the longer header, so that fields only one side has are told as added or removed.
  for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
    if (k == 1 || k == 2) continue;  // the last component and wire indexes
    Difference d{"header field", "", static_cast<int>(k), ChangeKind::Changed};
    if (k >= a.size()) {
      d.Change = ChangeKind::Added;
      d.New = Quoted(b[k]);
    } else if (k >= b.size()) {
      d.Change = ChangeKind::Removed;
      d.Old = Quoted(a[k]);
    } else if (a[k] != b[k]) {
      d.Old = Quoted(a[k]);
      d.New = Quoted(b[k]);
    } else {
      continue;
    }
    out.push_back(std::move(d));
  }
}

std::string Describe(const PageText& page, const PlacedComponent& c) {
  return Quoted(SymbolLineName(ComponentSymbolLine(page, c))) + " kind " +
         std::to_string(c.KindCode) + " at " + PointText(c.Position);
}

std::string VarText(const ValueText& v) {
  return std::string(v.Shown ? "shown " : "hidden ") + Quoted(v.Text) + " at " +
         PointText(v.Offset);
}

// Holds references to both pages and to the output list, so it is meant to live no longer than the
// call that makes it. The names are computed from old_ and now_, which must stay declared before
// them, as members are initialised in the order of declaration.
class ComponentPair {
 public:
  ComponentPair(const PageText& oldPage, std::size_t o, const PageText& nowPage, std::size_t n,
                std::vector<Difference>& out)
      : oldPage_(oldPage),
        nowPage_(nowPage),
        old_(oldPage.Components[o]),
        now_(nowPage.Components[n]),
        oldName_(ComponentName(oldPage, old_)),
        nowName_(ComponentName(nowPage, now_)),
        o_(static_cast<int>(o)),
        n_(static_cast<int>(n)),
        out_(out) {}

  void Compare() {
    if (oldName_ != nowName_) Add(ChangeKind::Renamed, "", Quoted(oldName_), Quoted(nowName_));
    if (old_.Position != now_.Position)
      Add(ChangeKind::Moved, "", PointText(old_.Position), PointText(now_.Position));
    if (old_.Orientation != now_.Orientation)
      Add(ChangeKind::Turned, "", OrientationText(old_.Orientation),
          OrientationText(now_.Orientation));
    if (old_.KindCode != now_.KindCode)
      Add(ChangeKind::Changed, "kind", std::to_string(old_.KindCode),
          std::to_string(now_.KindCode));
    // Compares the symbol lines themselves, not their indexes, so a symbol that only took another
    // place in the list is no change.
    const std::string& oldSymbol = ComponentSymbolLine(oldPage_, old_);
    const std::string& nowSymbol = ComponentSymbolLine(nowPage_, now_);
    if (oldSymbol != nowSymbol)
      Add(ChangeKind::Changed, "symbol", Quoted(oldSymbol), Quoted(nowSymbol));
    // A component going from 10,10 to 20,10 with its corner going from 50,40 to 60,40 keeps the
    // size 40,30 and gives no corner difference. If the corner goes to 70,40 instead, the size is
    // 50,30 and it is reported.
    if (old_.Extent != now_.Extent && Size(old_) != Size(now_))
      Add(ChangeKind::Changed, "corner", PointText(old_.Extent), PointText(now_.Extent));
    CompareVars();
  }

 private:
  // A corner that stayed, or moved with the component, is no change: files that do not keep
  // it up to date hold the same corner wherever the component goes.
  static std::pair<std::int64_t, std::int64_t> Size(const PlacedComponent& c) {
    // Widened before subtracting, so that coordinates at the far ends of their range do not
    // overflow.
    return {std::int64_t{c.Extent.X} - c.Position.X, std::int64_t{c.Extent.Y} - c.Position.Y};
  }

  // Differences go under the new name, even for a renamed component, and carry both indexes, by
  // which ReviewPages knows a changed component.
  void Add(ChangeKind change, std::string field, std::string oldText, std::string newText) {
    out_.push_back({"component", nowName_, -1, change, std::move(field), std::move(oldText),
                    std::move(newText), o_, n_});
  }

  // Text 0 of a renamed component is its name, which the rename already tells.
  void CompareVars() {
    // Texts are paired by index, not by content. Putting x before a, b therefore tells text 0 as a
    // to x, text 1 as b to a, and text 2 as b added.
    const std::size_t count = std::max(old_.Vars.size(), now_.Vars.size());
    for (std::size_t k = 0; k < count; ++k) {
      Difference d{"value text", nowName_, static_cast<int>(k), ChangeKind::Changed};
      d.OldComponent = o_;
      d.NewComponent = n_;
      if (k >= old_.Vars.size()) {
        d.Change = ChangeKind::Added;
        d.New = VarText(now_.Vars[k]);
      } else if (k >= now_.Vars.size()) {
        d.Change = ChangeKind::Removed;
        d.Old = VarText(old_.Vars[k]);
      } else if (!CompareVar(old_.Vars[k], now_.Vars[k], k, d)) {
        continue;
      }
      out_.push_back(std::move(d));
    }
  }

  // Returns false, with d untouched, when there is nothing to report. A change of the text alone
  // or of the place alone fills Field and gives just that value; if more changed, or the text was
  // shown or hidden, Field stays empty and both sides are written in full.
  bool CompareVar(const ValueText& a, const ValueText& b, std::size_t k, Difference& d) const {
    // Leaves the text of a renamed component's text 0 out of the comparison, but its place and
    // visibility still count.
    const bool renamedHere = k == 0 && oldName_ != nowName_;
    const bool textDiffers = a.Text != b.Text && !renamedHere;
    if (!textDiffers && a.Shown == b.Shown && a.Offset == b.Offset) return false;
    if (textDiffers && a.Shown == b.Shown && a.Offset == b.Offset) {
      d.Field = "text";
      d.Old = Quoted(a.Text);
      d.New = Quoted(b.Text);
    } else if (!textDiffers && a.Shown == b.Shown) {
      d.Field = "place";
      d.Old = PointText(a.Offset);
      d.New = PointText(b.Offset);
    } else {
      d.Old = VarText(a);
      d.New = VarText(b);
    }
    return true;
  }

  const PageText& oldPage_;
  const PageText& nowPage_;
  const PlacedComponent& old_;
  const PlacedComponent& now_;
  std::string oldName_;
  std::string nowName_;
  int o_;
  int n_;
  std::vector<Difference>& out_;
};

// Tells the removed components first, in old page order, then walks the new page, where changed
// and added ones come mixed in page order. An index of -1 marks the side that lacks the component.
void DiffComponents(const PageText& old, const PageText& now, const Matching& matching,
                    std::vector<Difference>& out) {
  for (std::size_t o = 0; o < old.Components.size(); ++o) {
    if (matching.NewOfOld[o] >= 0) continue;
    const PlacedComponent& c = old.Components[o];
    out.push_back({"component", ComponentName(old, c), -1, ChangeKind::Removed, "",
                   Describe(old, c), "", static_cast<int>(o), -1});
  }
  for (std::size_t n = 0; n < now.Components.size(); ++n) {
    const int o = matching.OldOfNew[n];
    if (o >= 0) {
      ComponentPair(old, static_cast<std::size_t>(o), now, n, out).Compare();
      continue;
    }
    const PlacedComponent& c = now.Components[n];
    out.push_back({"component", ComponentName(now, c), -1, ChangeKind::Added, "", "",
                   Describe(now, c), -1, static_cast<int>(n)});
  }
}

std::string SegmentText(const WireSegment& segment) {
  return PointText(segment.From) + "-" + PointText(segment.To);
}

// A wire piece has neither name nor index to go by, so its end points identify it, and a bus is
// told apart by the item name.
void DiffWires(const PageText& old, const PageText& now, std::vector<Difference>& out) {
  const WireChanges changes = CompareWires(old.Wires, now.Wires);
  for (const WireSegment& s : changes.Removed)
    out.push_back({s.IsBus ? "bus" : "wire", "", -1, ChangeKind::Removed, "", SegmentText(s), ""});
  for (const WireSegment& s : changes.Added)
    out.push_back({s.IsBus ? "bus" : "wire", "", -1, ChangeKind::Added, "", "", SegmentText(s)});
}

// No lines count as an empty page, so a schematic set against none gives its components as added
// or removed. An empty optional means only that the text does not read.
std::optional<PageText> TryReadPage(const std::vector<std::string>& lines) {
  if (lines.empty()) return PageText{};
  try {
    return ReadPageText(lines);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

}  // namespace

void DiffSchematics(const std::vector<std::string>& old, const std::vector<std::string>& now,
                    std::vector<Difference>& out) {
  const std::optional<PageText> oldPage = TryReadPage(old), nowPage = TryReadPage(now);
  // One unreadable side is enough to compare both as lines, since there is then no page to match
  // components against.
  if (!oldPage || !nowPage) {
    AddLineDifferences("schematic line", old, now, out);
    return;
  }
  DiffHeaders(old, now, out);
  const Matching components = MatchComponents(*oldPage, *nowPage);
  DiffComponents(*oldPage, *nowPage, components, out);
  DiffWires(*oldPage, *nowPage, out);
  DiffConnections(*oldPage, *nowPage, components, out);
}

}  // namespace kalvaro
