#include "model/symbols/sub_model_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvaro {
namespace {

PlacedComponent Component(std::string name, std::int32_t kind) {
  PlacedComponent component;
  component.Name = std::move(name);
  component.KindCode = kind;
  return component;
}

// Only sub-model components place a model: a gate or a text that happens to carry the
// model's name does not.
TEST(ComponentsPlacing, FindsTheSubModelComponentsOfThatNameInPageOrder) {
  const std::vector<PlacedComponent> page = {
      Component("DFF", 600), Component("DFF", 5),    Component("Counter", 600),
      Component("dff", 601), Component("DFF2", 600), Component("DFF", 602),
  };
  EXPECT_EQ(ComponentsPlacing(page, "DFF"), (std::vector<int>{0, 3}));
  EXPECT_EQ(ComponentsPlacing(page, "Adder"), std::vector<int>{});
}

}  // namespace
}  // namespace kalvaro
