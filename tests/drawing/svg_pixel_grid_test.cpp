/*
 * Feeds SVG text to AlignSvgStrokes and compares the string it returns, character for character,
 * with the text expected. The rows pin down when a shape is moved as a whole by one translate,
 * when its numbers are rewritten point by point, and when nothing may change. InPen builds the
 * usual group around a shape, while rows that test another width, scale or dash pattern write
 * their own group. The one test body runs once per row and the rows share no state, so a new case
 * needs just a new GridRow.
 */
#include "drawing/svg_pixel_grid.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

struct GridRow {
  // Ends up as the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores, as gtest demands.
  const char* name;
  // Handed over as it stands. Nearly all rows are fragments without an svg root, so the alignment
  // has to work on markup that is not a full document.
  std::string svg;
  // Repeats svg where nothing may move. In dashed_open_line the end pixels of 4 and 60 have their
  // centres at 4.5 and 60.5, and half a pixel more at each end gives 4 and 61. Closed dashed
  // outlines have their dash offset lowered by 0.5 instead: from 1 to 0.5, or from none to -0.5.
  std::string aligned;
};

// Content in a group with a one-pixel pen at a scale of 1, as Qt's writer opens one.
std::string InPen(const std::string& content) {
  // With the identity matrix and a width of 1 a user unit is one pixel, so a whole coordinate is
  // expected to move by exactly 0.5. The content is pasted in unescaped; a row has to write
  // entities such as &lt; itself.
  return "<g stroke=\"#000\" stroke-width=\"1\" transform=\"matrix(1,0,0,1,0,0)\">" + content +
         "</g>";
}

class AlignSvgStrokesTest : public ::testing::TestWithParam<GridRow> {};

// A shape whose points all move alike keeps its numbers and is moved as a whole.
TEST_P(AlignSvgStrokesTest, MovesOddOutlinesOntoPixelCentres) {
  // Since the text itself is compared, 0.50 for 0.5 or attributes in another order would fail,
  // although a viewer would show the same picture. In clip_path_and_definitions this also proves
  // that the group's pen is still known after the nested elements have closed.
  EXPECT_EQ(AlignSvgStrokes(GetParam().svg), GetParam().aligned);
}

// A coordinate goes to the centre of the pixel it falls in, counted after the group's matrix. In
// moved_group x 10 lands on 10.25 and needs 0.25 to reach 10.5, while y 20 lands on 17 and needs
// 0.5. In box_edges the edges 10 and 30.5 become 10.5 and 30.5, so the width shrinks to 20. A
// shape filled with a pattern gets new numbers, as a transform would carry the pattern along; so
// does one with its own transform, as XML allows an attribute only once.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlignSvgStrokesTest,
    ::testing::Values(
        GridRow{"whole_coordinates", InPen("<polyline fill=\"none\" points=\"10,20 30,20 \"/>"),
                InPen("<polyline transform=\"translate(0.5,0.5)\" fill=\"none\" points=\"10,20 "
                      "30,20 \"/>")},
        GridRow{"path_of_lines_and_curves", InPen("<path d=\"M1,2 L3,4 C5,6 7,8 9,10\"/>"),
                InPen("<path transform=\"translate(0.5,0.5)\" d=\"M1,2 L3,4 C5,6 7,8 9,10\"/>")},
        // A half coordinate lies on the centre of the pixel it is drawn on already.
        GridRow{"half_coordinates_stay",
                InPen("<rect x=\"4.5\" y=\"4.5\" width=\"10\" height=\"10\"/>"),
                InPen("<rect x=\"4.5\" y=\"4.5\" width=\"10\" height=\"10\"/>")},
        // Points that move each by their own way are each moved.
        GridRow{"curve_points_each_to_their_pixel", InPen("<path d=\"M1,2 C5.25,6 7,8 9,10\"/>"),
                InPen("<path d=\"M1.5,2.5 C5.5,6.5 7.5,8.5 9.5,10.5\"/>")},
        GridRow{
            "filled_with_a_pattern",
            "<g fill=\"url(#hatch)\" stroke=\"red\" stroke-width=\"1\"><path d=\"M1,1 L5,1\"/></g>",
            "<g fill=\"url(#hatch)\" stroke=\"red\" stroke-width=\"1\"><path d=\"M1.5,1.5 "
            "L5.5,1.5\"/></g>"},
        GridRow{"shape_with_a_transform_of_its_own",
                InPen("<polyline transform=\"rotate(5)\" points=\"1,1 5,1\"/>"),
                InPen("<polyline transform=\"rotate(5)\" points=\"1.5,1.5 5.5,1.5\"/>")},
        GridRow{"box_edges_each_to_their_pixel",
                InPen("<rect x=\"10\" y=\"10.75\" width=\"20.5\" height=\"5\"/>"),
                InPen("<rect x=\"10.5\" y=\"10.5\" width=\"20\" height=\"5\"/>")},
        GridRow{"circle_centre", InPen("<circle cx=\"10\" cy=\"12\" r=\"4\"/>"),
                InPen("<circle transform=\"translate(0.5,0.5)\" cx=\"10\" cy=\"12\" r=\"4\"/>")},
        GridRow{
            "line_ends", InPen("<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>"),
            InPen("<line transform=\"translate(0.5,0.5)\" x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>")},
        GridRow{"moved_group",
                "<g stroke=\"red\" stroke-width=\"1\" transform=\"matrix(1,0,0,1,0.25,-3)\">"
                "<polyline points=\"10,20 30,20\"/></g>",
                "<g stroke=\"red\" stroke-width=\"1\" transform=\"matrix(1,0,0,1,0.25,-3)\">"
                "<polyline transform=\"translate(0.25,0.5)\" points=\"10,20 30,20\"/></g>"},
        GridRow{"three_pixels_wide",
                "<g stroke=\"red\" stroke-width=\"3\"><polyline points=\"1,1 5,1\"/></g>",
                "<g stroke=\"red\" stroke-width=\"3\"><polyline transform=\"translate(0.5,0.5)\" "
                "points=\"1,1 5,1\"/></g>"},
        // Shapes and texts that stay where they are.
        GridRow{"even_width",
                "<g stroke=\"red\" stroke-width=\"4\"><polyline points=\"1,1 5,1\"/></g>",
                "<g stroke=\"red\" stroke-width=\"4\"><polyline points=\"1,1 5,1\"/></g>"},
        GridRow{
            "fill_alone",
            "<g fill=\"red\" stroke=\"none\"><rect x=\"1\" y=\"1\" width=\"2\" "
            "height=\"2\"/></g>",
            "<g fill=\"red\" stroke=\"none\"><rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></g>"},
        GridRow{"no_stroke_on_the_shape", InPen("<path stroke=\"none\" d=\"M1,2 L3,4\"/>"),
                InPen("<path stroke=\"none\" d=\"M1,2 L3,4\"/>")},
        GridRow{"texts", InPen("<text x=\"10\" y=\"20\">a &lt; b</text>"),
                InPen("<text x=\"10\" y=\"20\">a &lt; b</text>")},
        GridRow{"scaled_group",
                "<g stroke=\"red\" stroke-width=\"1\" transform=\"matrix(2,0,0,2,0,0)\">"
                "<polyline points=\"1,1 5,1\"/></g>",
                "<g stroke=\"red\" stroke-width=\"1\" transform=\"matrix(2,0,0,2,0,0)\">"
                "<polyline points=\"1,1 5,1\"/></g>"},
        GridRow{"relative_path_commands", InPen("<path d=\"m1,2 l3,4\"/>"),
                InPen("<path d=\"m1,2 l3,4\"/>")},
        GridRow{
            "clip_path_and_definitions",
            InPen("<clipPath id=\"c\"><rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></clipPath>"
                  "<defs><g><polyline points=\"1,1 5,1\"/></g></defs>"
                  "<polyline points=\"1,1 5,1\"/>"),
            InPen("<clipPath id=\"c\"><rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></clipPath>"
                  "<defs><g><polyline points=\"1,1 5,1\"/></g></defs>"
                  "<polyline transform=\"translate(0.5,0.5)\" points=\"1,1 5,1\"/>")},
        GridRow{"after_the_group_ends",
                InPen("<polyline points=\"1,1 5,1\"/>") + "<polyline points=\"1,1 5,1\"/>",
                InPen("<polyline transform=\"translate(0.5,0.5)\" points=\"1,1 5,1\"/>") +
                    "<polyline points=\"1,1 5,1\"/>"},
        // One-pixel dashes: flat ends; an open line reaches the outer edges of its end
        // pixels, a closed outline starts its pattern a pixel later.
        GridRow{"dashed_open_line",
                "<g stroke=\"red\" stroke-width=\"1\" stroke-dasharray=\"4,2\" "
                "stroke-dashoffset=\"0\" stroke-linecap=\"square\">"
                "<polyline points=\"4,20 60,20 \"/></g>",
                "<g stroke=\"red\" stroke-width=\"1\" stroke-dasharray=\"4,2\" "
                "stroke-dashoffset=\"0\" stroke-linecap=\"butt\">"
                "<polyline points=\"4,20.5 61,20.5 \"/></g>"},
        GridRow{"dashed_box",
                "<g stroke=\"red\" stroke-width=\"1\" stroke-dasharray=\"4,2\" "
                "stroke-dashoffset=\"1\"><rect x=\"4\" y=\"4\" width=\"8\" height=\"8\"/></g>",
                "<g stroke-linecap=\"butt\" stroke=\"red\" stroke-width=\"1\" "
                "stroke-dasharray=\"4,2\" stroke-dashoffset=\"1\"><rect "
                "transform=\"translate(0.5,0.5)\" stroke-dashoffset=\"0.5\" x=\"4\" y=\"4\" "
                "width=\"8\" "
                "height=\"8\"/></g>"},
        GridRow{"dashed_closed_path",
                "<g stroke=\"red\" stroke-width=\"1\" stroke-dasharray=\"1,2\">"
                "<path d=\"M1,1 L5,1 L5,5 L1,1\"/></g>",
                "<g stroke-linecap=\"butt\" stroke=\"red\" stroke-width=\"1\" "
                "stroke-dasharray=\"1,2\"><path transform=\"translate(0.5,0.5)\" "
                "stroke-dashoffset=\"-0.5\" d=\"M1,1 L5,1 L5,5 L1,1\"/></g>"},
        GridRow{"other_markup_as_it_stands",
                "<?xml version=\"1.0\"?>\n<svg><title>x</title><defs>\n</defs></svg>\n",
                "<?xml version=\"1.0\"?>\n<svg><title>x</title><defs>\n</defs></svg>\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
