/*
 * Checks how ApplyIndicatorStates and ApplyColorPass turn a component's texts and pins into
 * element colours, texts and shapes. Special builds components whose elements carry a marker
 * colour and numbered texts, so that a check can tell a written element from an untouched one.
 * Each table row pairs such a component with a check; the parameterised test copies the component,
 * applies the states and hands the result to that check. The colour pass is tested apart, on a
 * whole PageData.
 */
#include "drawing/page_indicators.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Red sits in the low byte and blue in the high one, the reverse of the usual 0xRRGGBB.
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
// Differs from the four colours above and from the wire colour below, so finding it again shows
// that nothing else was written there.
constexpr std::int32_t kUntouched = 0x123456;

// A component of some rectangles whose colours and texts show what was written.
PlacedComponent Special(std::int32_t kind, std::size_t elements, std::vector<std::string> texts,
                        std::int32_t lastPin = -1) {
  PlacedComponent c;
  c.KindCode = kind;
  std::vector<SymbolElement> shared(elements);
  for (std::size_t i = 0; i < elements; ++i) {
    shared[i].Kind = ElementKind::Rectangle;
    shared[i].FirstColor() = shared[i].SecondColor() = kUntouched;
    // The index makes each text unique: element 1 gets t1 and x1, which lets a row prove that a
    // text was left alone or pick one element by its text.
    shared[i].Texts = {"t" + std::to_string(i), "x" + std::to_string(i)};
  }
  // Shared, as a laid-out page gives them, so that every write must make the component's own.
  c.Elements = ComponentElements(std::make_shared<const std::vector<SymbolElement>>(shared));
  for (std::string& text : texts)
    c.Vars.push_back({std::move(text), true, UnitPoint{}});
  // The argument is the last index, not a count: the default -1 gives no pins, 4 gives five.
  c.Pins.resize(static_cast<std::size_t>(lastPin + 1));
  return c;
}

using Check = std::function<void(const PlacedComponent&)>;

struct StateRow {
  const char* name;
  PlacedComponent component;
  Check check;
};

class IndicatorTest : public ::testing::TestWithParam<StateRow> {};

TEST_P(IndicatorTest, WritesTheStateIntoTheElements) {
  // The parameter is const, so the states go into a copy. That copy still shares its element list
  // with the row until the first write.
  PlacedComponent c = GetParam().component;
  ApplyIndicatorStates(c);
  GetParam().check(c);
}

// Reads the second colour only; rows that care about the first one ask for it directly.
std::int32_t Line(const PlacedComponent& c, std::size_t i) {
  return c.Elements[i].SecondColor();
}

// Only element 18 has B as its second text; the others keep x0, x1 and so on, so at most one entry
// can match the selected text.
PlacedComponent Selector(const std::string& selected) {
  PlacedComponent c = Special(138, 33, {selected});
  c.Elements.Own()[18].Texts[1] = "B";
  return c;
}

// The last rows cover texts. Kind -15 puts its value into the first text of element 1, kind 139
// into the second text of element 2. With just two elements, kind 146 must not write into element
// 1 instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, IndicatorTest,
    ::testing::Values(StateRow{"led_on", Special(137, 5, {"1"}),
                               [](const auto& c) {
                                 // Text 1 makes element 4 black and element 3 white, and 0 swaps
                                 // them. A text that is no number counts as 0, and if element 4
                                 // does not exist, element 3 is still written.
                                 EXPECT_EQ(Line(c, 4), kBlack);
                                 EXPECT_EQ(Line(c, 3), kWhite);
                               }},
                      StateRow{"led_off", Special(137, 5, {"0"}),
                               [](const auto& c) {
                                 EXPECT_EQ(Line(c, 4), kWhite);
                                 EXPECT_EQ(Line(c, 3), kBlack);
                               }},
                      StateRow{"led_not_a_number", Special(137, 5, {"on"}),
                               [](const auto& c) { EXPECT_EQ(Line(c, 3), kBlack); }},
                      StateRow{"led_short_list", Special(137, 4, {"1"}),
                               [](const auto& c) { EXPECT_EQ(Line(c, 3), kWhite); }},
                      StateRow{"selector_match", Selector("B"),
                               [](const auto& c) {
                                 // Entries come in pairs sixteen apart: the text of element 18
                                 // matches, so its first colour and the second colour of element 2
                                 // turn red.
                                 EXPECT_EQ(Line(c, 2), kRed);
                                 EXPECT_EQ(c.Elements[18].FirstColor(), kRed);
                                 EXPECT_EQ(Line(c, 1), kBlack);
                                 // Element 17 still has the text x17, which does not match, so it
                                 // turns blue and its partner, element 1, black.
                                 EXPECT_EQ(c.Elements[17].FirstColor(), kBlue);
                                 EXPECT_EQ(Line(c, 0), kUntouched);
                               }},
                      StateRow{"selector_is_case_sensitive", Selector("b"),
                               [](const auto& c) { EXPECT_EQ(Line(c, 2), kBlack); }},
                      StateRow{"selector_short_list", Special(138, 10, {"x9"}),
                               [](const auto& c) {
                                 // The selected x9 is element 9's own text, yet it does not count
                                 // as a match: its partner would be element 25, which a list of
                                 // ten does not have.
                                 EXPECT_EQ(Line(c, 9), kBlack);
                                 EXPECT_EQ(Line(c, 1), kBlack);
                               }},
                      StateRow{"bits", Special(141, 5, {"", "10"}),
                               [](const auto& c) {
                                 // The bits come from the second text, and character i drives
                                 // elements 2i and 2i + 1. The leading 1 makes element 1 black and
                                 // 0 white; the 0 after it makes element 3 white and 2 black.
                                 EXPECT_EQ(Line(c, 1), kBlack);
                                 EXPECT_EQ(Line(c, 0), kWhite);
                                 EXPECT_EQ(Line(c, 3), kWhite);
                                 EXPECT_EQ(Line(c, 2), kBlack);
                                 // Two characters reach elements 0 to 3 and no further.
                                 EXPECT_EQ(Line(c, 4), kUntouched);
                               }},
                      StateRow{"bits_longer_than_list", Special(141, 3, {"", "1111"}),
                               [](const auto& c) {
                                 // Four characters would reach element 7. The second one finds
                                 // just element 2 of its pair, and the rest must be dropped
                                 // without running past the list.
                                 EXPECT_EQ(Line(c, 1), kBlack);
                                 EXPECT_EQ(Line(c, 2), kWhite);
                               }},
                      StateRow{"mux_out_of_range", Special(147, 5, {"9"}, 4),
                               [](const auto& c) {
                                 // With five pins 9 is no valid choice, so input 0 is taken:
                                 // element 0 turns black and the others up to 3 white.
                                 EXPECT_EQ(Line(c, 0), kBlack);
                                 EXPECT_EQ(Line(c, 1), kWhite);
                                 EXPECT_EQ(Line(c, 3), kWhite);
                                 EXPECT_EQ(Line(c, 4), kUntouched);
                                 // The corrected choice is also stored in the component's text; a
                                 // text such as two ends up as 0 in the same way.
                                 EXPECT_EQ(c.Vars[0].Text, "0");
                               }},
                      StateRow{"mux_selects", Special(147, 5, {"2"}, 4),
                               [](const auto& c) {
                                 EXPECT_EQ(Line(c, 2), kBlack);
                                 EXPECT_EQ(Line(c, 0), kWhite);
                                 EXPECT_EQ(c.Vars[0].Text, "2");
                               }},
                      StateRow{"mux_not_a_number", Special(147, 5, {"two"}, 4),
                               [](const auto& c) { EXPECT_EQ(c.Vars[0].Text, "0"); }},
                      StateRow{"label_text", Special(-15, 3, {"Hello"}),
                               [](const auto& c) { EXPECT_EQ(c.Elements[1].Texts[0], "Hello"); }},
                      StateRow{"probe_text", Special(139, 3, {"42"}),
                               [](const auto& c) { EXPECT_EQ(c.Elements[2].Texts[1], "42"); }},
                      StateRow{"probe_short_list", Special(146, 2, {"42"}),
                               [](const auto& c) { EXPECT_EQ(c.Elements[1].Texts[1], "x1"); }},
                      StateRow{"plain_part", Special(5, 5, {"1"}),
                               [](const auto& c) { EXPECT_EQ(Line(c, 4), kUntouched); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorPass, TapsAndJunctionsTakeTheWireColour) {
  PageData data;
  // In order: a tap with an element 3, a junction without pins, a junction with four pins (last
  // index 3), and a tap too short to have an element 3.
  data.Components = {Special(-2, 5, {}), Special(-1, 3, {}), Special(-1, 3, {}, 3),
                     Special(-2, 3, {})};
  const std::int32_t wire = 0x00AA00;
  ApplyColorPass(data, wire, 10);
  EXPECT_EQ(data.Components[0].Elements[3].FirstColor(), wire);
  EXPECT_EQ(data.Components[0].Elements[3].SecondColor(), wire);
  EXPECT_EQ(data.Components[0].Elements[2].SecondColor(), kUntouched);
  // Without pins the junction's last element takes the colour but keeps its shape.
  const SymbolElement& last = data.Components[1].Elements[2];
  EXPECT_EQ(last.SecondColor(), wire);
  EXPECT_EQ(last.Kind, ElementKind::Rectangle);
  // Four pins meet: a dot from 9S to 11S, S = 2 at zoom 10.
  const SymbolElement& dot = data.Components[2].Elements[2];
  // The pin count alone sets this junction apart from the one before, and it turns the rectangle
  // into a dot: 9 * 2 = 18 and 11 * 2 = 22.
  EXPECT_EQ(dot.Kind, ElementKind::Ellipse);
  EXPECT_EQ(dot.Corner1, (PixelPoint{18, 18}));
  EXPECT_EQ(dot.Corner2, (PixelPoint{22, 22}));
  // A tap without an element 3 is left alone.
  EXPECT_EQ(data.Components[3].Elements[2].SecondColor(), kUntouched);
}

}  // namespace
}  // namespace kalvaro
