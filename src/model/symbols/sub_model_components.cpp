/*
 * Selects components by kind code and then by name, so that a component of another kind that
 * merely has the same name as the model is left out of the result.
 */
#include "model/symbols/sub_model_components.h"

#include "model/files/file_names.h"

namespace kalvaro {

std::vector<int> ComponentsPlacing(const std::vector<PlacedComponent>& components,
                                   std::string_view model) {
  std::vector<int> indexes;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const PlacedComponent& component = components[i];
    const bool subModel =
        component.KindCode == kSubModelKindCode || component.KindCode == kSubModelInstanceKindCode;
    if (subModel && SameFileName(component.Name, model)) indexes.push_back(static_cast<int>(i));
  }
  return indexes;
}

}  // namespace kalvaro
