/*
 * Checks that model names turn into page file names and that paths turn into link text.
 */
#include "publish/site/site_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvaro {
namespace {

// models are added in this order, and pages holds the file name expected for the model at the same
// index.
struct NamingCase {
  const char* why;
  std::vector<std::string> models;
  std::vector<std::string> pages;
};

TEST(SitePageNames, AreSafeOnEveryFileSystemAndNeverMeetInOne) {
  const std::vector<NamingCase> cases = {
      {"plain names stay", {"Counter4", "Mux-2_b.v1"}, {"Counter4.html", "Mux-2_b.v1.html"}},
      {"separators, markup and blanks become _",
       {"a/b\\c:d", "<x> y?"},
       {"a_b_c_d.html", "_x__y_.html"}},
      {"hidden and trailing dots", {".profile", "end."}, {"_profile.html", "end_.html"}},
      {"letters beyond ASCII", {"Z\xc3\xa4hler"}, {"Z__hler.html"}},
      {"Windows device names",
       {"CON", "com1.x", "Console"},
       {"_CON.html", "_com1.x.html", "Console.html"}},
      {"letter case alone does not tell apart",
       {"Adder", "ADDER", "adder_2"},
       {"Adder.html", "ADDER_2.html", "adder_2_2.html"}},
      {"long names are cut", {std::string(300, 'x')}, {std::string(80, 'x') + ".html"}},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A new object for each case, because names already handed out change later ones: after Adder,
    // ADDER becomes ADDER_2, so adder_2 has to move on to adder_2_2.
    SitePageNames names;
    std::vector<std::string> pages;
    for (const std::string& model : c.models)
      pages.push_back(names.Add(model));
    EXPECT_EQ(pages, c.pages);
  }
}

TEST(SitePageNames, LinksArePercentEncodedBytes) {
  EXPECT_EQ(PercentEncodePath("models/A b.html"), "models/A%20b.html");
  // The letter after Z is two UTF-8 bytes, C3 and A4, and each gets its own escape.
  EXPECT_EQ(PercentEncodePath("#?%&\"<Z\xc3\xa4"), "%23%3F%25%26%22%3CZ%C3%A4");
  EXPECT_EQ(PercentEncodePath("a-b_c.d~e"), "a-b_c.d~e");
}

}  // namespace
}  // namespace kalvaro
