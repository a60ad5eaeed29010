#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "demo_copy.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::DemoCopy;

// The demo's Top with U2 moved 10 units right and the wire from U1 to it re-routed: its end
// leaves the line at x 145 and runs 5 units lower to the moved input.
void MoveAndReroute(DemoCopy& copy) {
  ModelRecord top = copy.Model("Top.mod");
  std::string& u2 = top.SchematicLines[testing::ComponentLine(top, "U2")];
  u2.replace(u2.find("160,70,110,220"), 14, "170,70,110,230");
  const std::size_t wire = 1 + 43 + 1;  // after the header and the 43 components
  ASSERT_EQ(top.SchematicLines[wire], "1;1;130,80;160,80;");
  top.SchematicLines[wire] = "3;1;130,80;145,80;145,85;170,85;";
  copy.SetModel("Top.mod", top);
}

enum class Hue { Grey, Red, Green, Orange, Other };

Hue HueOf(QRgb pixel) {
  const QColor c(pixel);
  const int r = c.red(), g = c.green(), b = c.blue();
  if (r == g && g == b && r >= 120 && r <= 180) return Hue::Grey;
  if (r >= 200 && g < 60 && b < 60) return Hue::Red;
  if (g >= 150 && r < 60 && b < 60) return Hue::Green;
  if (r >= 230 && g >= 110 && g <= 170 && b < 60) return Hue::Orange;
  return Hue::Other;
}

// How many pixels of a hue lie in the rectangle [x0, x1) x [y0, y1).
int Count(const QImage& image, Hue hue, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      count += HueOf(image.pixel(x, y)) == hue ? 1 : 0;
  return count;
}

TEST(RenderReviewTest, MovedComponentAndReroutedWireTakeTheirColours) {
  TempFolder folder;
  DemoCopy copy;
  copy.WriteTo(folder / "old.mtr");
  MoveAndReroute(copy);
  copy.WriteTo(folder / "new.mtr");
  const std::string out = (folder / "review.png").string();
  const CliResult result =
      testing::RunWithInput({"render", (folder / "old.mtr").string(), "--against",
                             (folder / "new.mtr").string(), "-o", out},
                            "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  const QImage image(QString::fromStdString(out));
  ASSERT_FALSE(image.isNull());
  // Zoom 10: 2 pixels per description unit.
  // The removed piece of the wire, (145..160, 80), is red; the new route, at y 85 from x
  // 145 to 170, is green.
  EXPECT_GT(Count(image, Hue::Red, 295, 158, 318, 163), 10);
  EXPECT_GT(Count(image, Hue::Green, 295, 168, 338, 173), 30);
  // The moved gate is orange at its new place: its output side reaches past the old one.
  EXPECT_GT(Count(image, Hue::Orange, 442, 140, 472, 222), 20);
  // Its old place has a dashed orange outline: some of its left edge, not all of it.
  const int edge = Count(image, Hue::Orange, 319, 140, 322, 220);
  EXPECT_GT(edge, 10);
  EXPECT_LT(edge, 3 * 80);
  // U1, left of it, did not change: grey, and none of the review colours.
  EXPECT_GT(Count(image, Hue::Grey, 160, 140, 260, 180), 50);
  for (Hue hue : {Hue::Red, Hue::Green, Hue::Orange})
    EXPECT_EQ(Count(image, hue, 160, 140, 258, 180), 0);
}

TEST(RenderReviewTest, LibrariesWithoutAChangeNeedAModelName) {
  TempFolder folder;
  DemoCopy().WriteTo(folder / "a.mtr");
  const CliResult result =
      testing::RunWithInput({"render", (folder / "a.mtr").string(), "--against",
                             (folder / "a.mtr").string(), "-o", (folder / "r.png").string()},
                            "");
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("name one with --model"), std::string::npos) << result.Err;
  EXPECT_FALSE(std::filesystem::exists(folder / "r.png"));
}

}  // namespace
}  // namespace kalvaro::cli
