/*
 * Works out where a placed component's pin lies on the sheet, what the pin and its component are
 * called, and which kind codes are ports, net labels or connectors. The functions keep no state,
 * and missing texts lead to a fallback or an empty name.
 */
#include "model/nets/component_pins.h"

#include <cstddef>

#include "model/symbols/symbol_element.h"
#include "model/symbols/units.h"

namespace kalvaro {

SheetPoint PinPoint(const PlacedComponent& component, const ComponentPin& pin, std::int32_t zoom) {
  // Widened before the addition, so the sum is not limited to 32 bits.
  return {Placement(std::int64_t{component.Position.X} + pin.End.X, zoom),
          Placement(std::int64_t{component.Position.Y} + pin.End.Y, zoom)};
}

std::string PinName(const PlacedComponent& component, const ComponentPin& pin) {
  if (pin.Element < 0 || static_cast<std::size_t>(pin.Element) >= component.Elements.size())
    return {};
  const SymbolElement& element = component.Elements[static_cast<std::size_t>(pin.Element)];
  if (element.Kind != ElementKind::Pin) return {};
  return PinView(element).Name();
}

bool IsBusPin(const ComponentPin& pin) {
  return pin.Type >= 4;
}

std::string ComponentReference(const PlacedComponent& component) {
  for (const ValueText& value : component.Vars) {
    if (value.Shown) return value.Text;
  }
  return {};
}

PinLabel LabelOf(const NetPin& pin, const std::vector<PlacedComponent>& components) {
  // pin.Component indexes components unchecked, so this must be the list the pin's net was found
  // from.
  return {pin.Reference.empty() ? components[pin.Component].Name : pin.Reference,
          pin.Name.empty() ? "#" + std::to_string(pin.Pin + 1) : pin.Name};
}

bool IsPortKind(std::int32_t kindCode) {
  return kindCode >= -14 && kindCode <= -10;
}

bool IsNetLabelKind(std::int32_t kindCode) {
  return kindCode == -15;
}

bool IsConnectorKind(std::int32_t kindCode) {
  return kindCode == -1 || kindCode == -2 || IsNetLabelKind(kindCode);
}

std::string PortName(const PlacedComponent& port) {
  if (!port.Vars.empty() && !port.Vars.front().Text.empty()) return port.Vars.front().Text;
  return port.Name;
}

}  // namespace kalvaro
