/*
 * Tests that JoinSvgGroups drops empty g elements and merges neighbours whose opening tags are the
 * same, leaving other markup untouched. Each row is one call, and the result is compared as an
 * exact string, so line breaks count too.
 */
#include "drawing/svg_groups.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

struct GroupRow {
  const char* name;
  const char* svg;
  const char* lean;
};

class JoinSvgGroupsTest : public ::testing::TestWithParam<GroupRow> {};

TEST_P(JoinSvgGroupsTest, DrawsTheSameWithFewerGroups) {
  EXPECT_EQ(JoinSvgGroups(GetParam().svg), GetParam().lean);
}

// The rules build on each other: dropping an empty group can bring two equal ones together, or
// leave its parent empty so that it goes as well. A quoted > does not end a tag, and glyph is not
// a group although it begins with g. Line breaks between joined groups vanish; those between
// differing groups stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, JoinSvgGroupsTest,
    ::testing::Values(
        GroupRow{"empty_group_dropped", "<svg><g a=\"1\">\n</g>\n<rect/></svg>",
                 "<svg>\n<rect/></svg>"},
        GroupRow{"same_tags_joined", "<g a=\"1\"><rect/></g>\n<g a=\"1\"><circle/></g>",
                 "<g a=\"1\"><rect/><circle/></g>"},
        GroupRow{"other_tags_kept", "<g a=\"1\"><rect/></g>\n<g a=\"2\"><circle/></g>",
                 "<g a=\"1\"><rect/></g>\n<g a=\"2\"><circle/></g>"},
        GroupRow{"empty_between_same_tags",
                 "<g a=\"1\"><rect/></g><g b=\"2\"> </g><g a=\"1\"><circle/></g>",
                 "<g a=\"1\"><rect/><circle/></g>"},
        GroupRow{"nested_empty_inside_kept_outer", "<g c=\"x\"><g a=\"1\">\n</g><rect/></g>",
                 "<g c=\"x\"><rect/></g>"},
        GroupRow{"outer_left_empty_goes_too", "<g c=\"x\"><g a=\"1\"></g></g>", ""},
        GroupRow{"quoted_angle_bracket",
                 "<g f=\"a>b\"><text>x</text></g><g f=\"a>b\"><text>y</text></g>",
                 "<g f=\"a>b\"><text>x</text><text>y</text></g>"},
        GroupRow{"self_closed_group", "<g a=\"1\"/><rect/>", "<rect/>"},
        GroupRow{"other_elements_as_they_stand", "<defs>\n</defs><text>&lt;g a&gt;</text><glyph/>",
                 "<defs>\n</defs><text>&lt;g a&gt;</text><glyph/>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
