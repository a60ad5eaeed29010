#include "model/compare/connection_diff.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "model/compare/connection_line.h"
#include "model/compare/net_matching.h"
#include "model/compare/pin_numbers.h"
#include "model/nets/component_pins.h"
#include "model/nets/page_text_nets.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// A net of one version as the comparison sees it.
struct Side {
  const Net* Source = nullptr;
  std::vector<std::size_t> Numbers;  // of Source->Pins, in their order
  ComparedNet Compared;

  bool Has(std::size_t number) const {
    return std::binary_search(Compared.Pins.begin(), Compared.Pins.end(), number);
  }
};

// Numbers shift with any edit of the page: only a port or a net label names a net for good.
std::string NameOf(const Net& net) {
  return net.NamedByPort || net.NamedByLabel ? net.Name : std::string();
}

const char* ItemOf(const Net& net) {
  return net.IsBus ? kBusNetItem : kNetItem;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts)
    joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

// One version of the page: its nets and how its pins are written.
class Version {
 public:
  Version(PageTextNets nets, bool old) : nets_(std::move(nets)), old_(old) {}

  const std::vector<PlacedComponent>& Components() const { return nets_.Page.Components; }

  std::vector<Side> Sides(const PinNumbers& numbers) const {
    std::vector<Side> sides;
    for (const Net& net : nets_.Nets.Nets) {
      if (net.Pins.size() < 2) continue;
      Side side{&net, {}, {{}, NameOf(net)}};
      for (const NetPin& pin : net.Pins)
        side.Numbers.push_back(old_ ? numbers.Old(pin) : numbers.New(pin));
      side.Compared.Pins = side.Numbers;
      std::sort(side.Compared.Pins.begin(), side.Compared.Pins.end());
      sides.push_back(std::move(side));
    }
    return sides;
  }

  // "U1.Y" in a list of pins.
  std::string Label(const NetPin& pin) const {
    const PinLabel label = LabelOf(pin, Components());
    return label.Component + "." + label.Pin;
  }

  // "U1 pin Y" in a sentence.
  std::string Words(const NetPin& pin) const {
    const PinLabel label = LabelOf(pin, Components());
    return label.Component + " pin " + label.Pin;
  }

  // Every pin of a net, as a list: "U2.A, U5.B".
  std::string Labels(const Net& net) const {
    std::vector<std::string> labels;
    for (const NetPin& pin : net.Pins)
      labels.push_back(Label(pin));
    return Joined(labels);
  }

  // The pins a net joins pin k of, in words: "U3 pin A, U4 pin B".
  std::string Partners(const Net& net, std::size_t k) const {
    std::vector<std::string> partners;
    for (std::size_t i = 0; i < net.Pins.size(); ++i)
      if (i != k) partners.push_back(Words(net.Pins[i]));
    return Joined(partners);
  }

 private:
  PageTextNets nets_;
  bool old_;
};

class ConnectionComparer {
 public:
  ConnectionComparer(const Version& old, const Version& now, const Matching& components,
                     std::vector<Difference>& out)
      : old_(old),
        now_(now),
        components_(components),
        numbers_(old.Components(), now.Components(), components),
        out_(out) {}

  void Run() {
    const std::vector<Side> a = old_.Sides(numbers_), b = now_.Sides(numbers_);
    const Matching nets = MatchNets(Compared(a), Compared(b));
    for (std::size_t o = 0; o < a.size(); ++o)
      if (nets.NewOfOld[o] < 0) Removed(*a[o].Source);
    for (std::size_t n = 0; n < b.size(); ++n) {
      const int o = nets.OldOfNew[n];
      if (o < 0)
        Added(*b[n].Source);
      else
        Compare(a[static_cast<std::size_t>(o)], b[n]);
    }
  }

 private:
  static std::vector<ComparedNet> Compared(const std::vector<Side>& sides) {
    std::vector<ComparedNet> nets;
    nets.reserve(sides.size());
    for (const Side& side : sides)
      nets.push_back(side.Compared);
    return nets;
  }

  // The component of a pin in both versions, so that a review can point at it.
  std::pair<int, int> OfOldPin(const NetPin& pin) const {
    return {static_cast<int>(pin.Component), components_.NewOfOld[pin.Component]};
  }
  std::pair<int, int> OfNewPin(const NetPin& pin) const {
    return {components_.OldOfNew[pin.Component], static_cast<int>(pin.Component)};
  }

  void Add(const char* item, const std::string& name, ChangeKind change, std::string field,
           std::string old, std::string now, std::pair<int, int> component) {
    out_.push_back({item, name, -1, change, std::move(field), std::move(old), std::move(now),
                    component.first, component.second});
  }

  void Removed(const Net& net) {
    Add(ItemOf(net), NameOf(net), ChangeKind::Removed, "", old_.Labels(net), "",
        OfOldPin(net.Pins.front()));
  }

  void Added(const Net& net) {
    Add(ItemOf(net), NameOf(net), ChangeKind::Added, "", "", now_.Labels(net),
        OfNewPin(net.Pins.front()));
  }

  void Compare(const Side& a, const Side& b) {
    const std::string oldName = a.Compared.Name, newName = b.Compared.Name;
    if (oldName.empty() && newName.empty()) {
      Rewired(a, b);
      return;
    }
    const char* item = ItemOf(*b.Source);
    const std::string& name = newName.empty() ? oldName : newName;
    if (!oldName.empty() && !newName.empty() && oldName != newName)
      Add(item, oldName, ChangeKind::Renamed, "", oldName, newName,
          OfNewPin(b.Source->Pins.front()));
    for (std::size_t k = 0; k < a.Numbers.size(); ++k)
      if (!b.Has(a.Numbers[k]))
        Add(item, name, ChangeKind::Lost, "pin", old_.Label(a.Source->Pins[k]), "",
            OfOldPin(a.Source->Pins[k]));
    for (std::size_t k = 0; k < b.Numbers.size(); ++k)
      if (!a.Has(b.Numbers[k]))
        Add(item, name, ChangeKind::Gained, "pin", "", now_.Label(b.Source->Pins[k]),
            OfNewPin(b.Source->Pins[k]));
  }

  // Told from the first pin both versions have on the net: unnamed nets pair only through
  // a shared pin, so there is one.
  void Rewired(const Side& a, const Side& b) {
    if (a.Compared.Pins == b.Compared.Pins) return;
    const auto here = std::find_if(b.Numbers.begin(), b.Numbers.end(),
                                   [&](std::size_t number) { return a.Has(number); });
    if (here == b.Numbers.end()) return;
    const auto k = static_cast<std::size_t>(here - b.Numbers.begin());
    const auto there = static_cast<std::size_t>(
        std::find(a.Numbers.begin(), a.Numbers.end(), *here) - a.Numbers.begin());
    const NetPin& pin = b.Source->Pins[k];
    Add(kNetPinItem, now_.Words(pin), ChangeKind::Rewired, "", old_.Partners(*a.Source, there),
        now_.Partners(*b.Source, k), OfNewPin(pin));
  }

  const Version& old_;
  const Version& now_;
  const Matching& components_;
  PinNumbers numbers_;
  std::vector<Difference>& out_;
};

// A symbol the sheet could not draw either: the page's other differences still tell.
std::optional<Version> NetsOf(const PageText& page, bool old) {
  try {
    return Version(FindPageTextNets(page), old);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

void DiffConnections(const PageText& old, const PageText& now, const Matching& components,
                     std::vector<Difference>& out) {
  const std::optional<Version> a = NetsOf(old, true), b = NetsOf(now, false);
  if (!a || !b) return;
  ConnectionComparer(*a, *b, components, out).Run();
}

}  // namespace kalvaro
