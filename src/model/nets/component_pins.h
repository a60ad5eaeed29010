#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/nets/page_nets.h"
#include "model/nets/sheet_segment.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// Where wires meet the pin on a sheet laid out at the zoom. Pin ends are kept relative to
// the component's position and already turned and mirrored with it, on the grid; the pair
// is placed as any description point is, so it lands on the pixels the wires were regridded
// to.
SheetPoint PinPoint(const PlacedComponent& component, const ComponentPin& pin, std::int32_t zoom);

// The pin's name as its symbol gives it; empty when the pin element names none.
std::string PinName(const PlacedComponent& component, const ComponentPin& pin);

// A bus pin, which carries a range of indexes: it belongs with buses where a plain wire and
// a bus both reach it.
bool IsBusPin(const ComponentPin& pin);

// The text a component is known by on the sheet, such as "U1": its first shown value text;
// empty when it shows none.
std::string ComponentReference(const PlacedComponent& component);

// How a reader knows a pin of a net: its component by the reference, else by the symbol's
// name, and the pin by its name, else by its number from 1 ("#2"). Lists write it "U1.Y".
struct PinLabel {
  std::string Component;
  std::string Pin;
};

PinLabel LabelOf(const NetPin& pin, const std::vector<PlacedComponent>& components);

// Port components (kind codes -14 ... -10) carry a model's inputs, outputs and data lines;
// the net they sit on takes their name.
bool IsPortKind(std::int32_t kindCode);

// A net label (kind code -15) joins every wire it sits on with those under the other labels
// of the same text on the page, and names their net when no port does.
bool IsNetLabelKind(std::int32_t kindCode);

// Junctions (-1), bus entries (-2) and net labels only join wires: their pins are no part's
// pins, so nets do not list them.
bool IsConnectorKind(std::int32_t kindCode);

// The name a port gives its net: its first value text, which holds the port's name ("CLK",
// "Q=[0..3]"), or the component's name when it has no text.
std::string PortName(const PlacedComponent& port);

}  // namespace kalvaro
