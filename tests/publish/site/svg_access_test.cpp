#include "publish/site/svg_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/site/svg_tap_targets.h"

namespace kalvaro {
namespace {

// Markup shaped as the site's drawings are: Qt's start tag, its definitions, what it painted,
// then (on a page) the layer of part areas.
const std::string kStart =
    "<svg width=\"100\" height=\"50\" viewBox=\"0 0 100 50\"\n"
    " xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n";
const std::string kPainted =
    "<defs>\n<pattern id=\"p\" width=\"8\" height=\"8\"/>\n</defs>\n"
    "<g fill=\"none\"><text x=\"1\" y=\"5\">10</text><polyline points=\"0,0 9,9\"/></g>\n";
const std::string kPartAreas =
    "<g class=\"hits\"><a class=\"sub\" href=\"A.html\"><rect class=\"hit\" id=\"c0\" x=\"10\" "
    "y=\"10\" width=\"30\" height=\"30\"><title>A</title></rect></a></g>\n";
const std::string kEnd = "</svg>\n";

std::string Erased(std::string text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// A picture a screen reader meets as one named thing, whose painting it skips, and which
// shows the same: taking out what was added gives the markup back.
TEST(SiteDrawingMarkup, ADrawingIsNamedAndItsPaintingHiddenWithNothingElseChanged) {
  struct Case {
    const char* Name;
    std::string (*Make)(std::string, const std::string&);
    std::string Markup;
    std::string Role;
    std::string Skipped;  // what follows the hidden group
  };
  const std::vector<Case> cases = {
      {"page", &NamedPageDrawing, kStart + kPainted + kPartAreas + kEnd, "group", kPartAreas},
      {"block symbol", &NamedPicture, kStart + kPainted + kEnd, "img", kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string made = c.Make(c.Markup, "Drawing of <i>&\"");
    const std::string named =
        "<svg role=\"" + c.Role + "\" aria-label=\"Drawing of &lt;i&gt;&amp;&quot;\"";
    EXPECT_TRUE(made.starts_with(named + " width=\"100\"")) << made;
    const std::string hidden = "<g aria-hidden=\"true\">\n" + kPainted + "</g>\n" + c.Skipped;
    EXPECT_NE(made.find(hidden), std::string::npos) << made;
    EXPECT_EQ(Erased(Erased(Erased(made, named.substr(4)), "\n<g aria-hidden=\"true\">"),
                     "</g>\n" + c.Skipped),
              Erased(c.Markup, c.Skipped));
  }
  EXPECT_EQ(NamedPageDrawing("<p>no picture</p>", "x"), "<p>no picture</p>");
  EXPECT_EQ(NamedPicture("", "x"), "");
}

// A sub-model link smaller than a finger gets a transparent target of the least size about
// the part's centre, put first so that the part stays on top with its title and its mark.
TEST(SiteDrawingMarkup, SmallLinksGetATargetAFingerCanHit) {
  struct Case {
    const char* Name;
    bool Link;
    int X, Y, Width, Height;
    std::string Pad;  // none when empty
  };
  const std::vector<Case> cases = {
      {"small square", true, 10, 10, 4, 4,
       "<rect class=\"pad\" x=\"0\" y=\"0\" width=\"24\" height=\"24\"/>"},
      {"narrow", true, 100, 50, 10, 60,
       "<rect class=\"pad\" x=\"93\" y=\"50\" width=\"24\" height=\"60\"/>"},
      {"low, left of the origin", true, -40, 50, 80, 19,
       "<rect class=\"pad\" x=\"-40\" y=\"48\" width=\"80\" height=\"24\"/>"},
      {"just big enough", true, 0, 0, 24, 24, ""},
      {"small, but no link", false, 10, 10, 4, 4, ""},
  };
  const std::string layer = kStart + kPainted + "<g class=\"hits\">";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string before = layer + (c.Link ? "<a class=\"sub\" href=\"M.html\">" : "");
    const std::string rest = "<rect class=\"hit\" id=\"c3\" x=\"" + std::to_string(c.X) +
                             "\" y=\"" + std::to_string(c.Y) + "\" width=\"" +
                             std::to_string(c.Width) + "\" height=\"" + std::to_string(c.Height) +
                             "\"><title>M</title></rect>" + (c.Link ? "</a>" : "") +
                             "</g>\n</svg>\n";
    std::string expected = before;
    expected += c.Pad;
    expected += rest;
    EXPECT_EQ(WithTapTargets(before + rest), expected);
  }
}

}  // namespace
}  // namespace kalvaro
