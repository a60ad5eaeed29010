#include "model/symbols/symbol_element.h"

#include <gtest/gtest.h>

#include <string>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// What a pin's type and port flag make of it: the arrow a port draws, whether it carries a
// bus range, and whether the sheet draws it thick.
struct PinTypeRow {
  const char* name;
  std::int32_t type;
  std::int32_t portFlag;
  PortArrow arrow;
  bool isPort;
  bool busRange;
  bool thick;
};

class PinTypeTest : public ::testing::TestWithParam<PinTypeRow> {};

TEST_P(PinTypeTest, DecidesArrowRangeAndWidth) {
  const PinTypeRow& row = GetParam();
  SymbolElement element;
  element.Kind = ElementKind::Pin;
  PinView pin(element);
  pin.Type() = row.type;
  pin.PortFlag() = row.portFlag;
  EXPECT_EQ(pin.Arrow(), row.arrow);
  EXPECT_EQ(pin.IsPort(), row.isPort);
  EXPECT_EQ(pin.HasBusRange(), row.busRange);
  EXPECT_EQ(pin.IsThickOnSheet(), row.thick);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PinTypeTest,
    ::testing::Values(PinTypeRow{"InputPort", 0, 1, PortArrow::Inward, true, false, false},
                      PinTypeRow{"OutputPlain", 1, 0, PortArrow::Outward, false, false, false},
                      PinTypeRow{"Bidirectional", 2, 1, PortArrow::BothWays, true, false, false},
                      // Type 3 is no bus type, yet the sheet draws it thick like one.
                      PinTypeRow{"TypeThree", 3, 0, PortArrow::None, false, false, true},
                      PinTypeRow{"BusInputPlain", 4, 0, PortArrow::Inward, false, true, true},
                      // A port stays one pixel wide even as a bus.
                      PinTypeRow{"BusOutputPort", 5, 1, PortArrow::Outward, true, true, false},
                      // Only a flag of exactly 1 makes a port.
                      PinTypeRow{"BusBothWaysFlagTwo", 6, 2, PortArrow::BothWays, false, true,
                                 true},
                      PinTypeRow{"TypeSeven", 7, 1, PortArrow::None, true, true, false},
                      PinTypeRow{"TypeEight", 8, 0, PortArrow::None, false, true, true},
                      PinTypeRow{"Negative", -1, 0, PortArrow::None, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolElementTest, MissingTextsReadAsEmpty) {
  SymbolElement element;
  element.Kind = ElementKind::Pin;
  element.Texts = {"CLK"};
  const PinView pin(element);
  EXPECT_EQ(pin.Name(), "CLK");
  EXPECT_EQ(pin.Number(), "");
}

}  // namespace
}  // namespace kalvaro
