/*
 * Drives a browser-like history of visits: arriving adds a visit after the current one, and going
 * back or forward moves the current position through the list. Each visit carries a place, made of
 * a file and a path, and a view, made of zoom and scroll. The tests read the outcome through the
 * visit list and the current index as well as through the returned visits.
 */
#include "library/navigation_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvaro {
namespace {

// Both scroll values get the same number, so a test that must tell them apart sets them through
// Remember.
Visit At(const char* model, std::int32_t zoom = 25, std::int32_t scroll = 0) {
  return Visit{"top.mod", {"top", model}, zoom, scroll, scroll};
}

// One step of a browsing sequence and the visit that is current after it.
struct Step {
  enum Kind { Show, Back, Forward } kind;
  const char* model;    // Show: where; after every step: the model expected on show
  std::int32_t scroll;  // Show: the view it arrives with; after: the view expected
  bool moved = true;    // Back and Forward: whether there was somewhere to go
};

TEST(NavigationHistory, BackAndForwardLikeABrowser) {
  // After c, two steps back and one forward leave b current, so showing d replaces c and the list
  // is a, b, d. Showing b again while it is current only turns its scroll from 10 to 15; d stays
  // ahead and can still be reached.
  const std::vector<Step> steps = {
      {Step::Show, "a", 0},
      {Step::Show, "b", 10},
      {Step::Show, "c", 20},
      {Step::Back, "b", 10},
      {Step::Back, "a", 0},
      {Step::Back, "a", 0, false},
      {Step::Forward, "b", 10},
      {Step::Show, "d", 30},  // drops c
      {Step::Forward, "d", 30, false},
      {Step::Back, "b", 10},
      {Step::Show, "b", 15},  // the same place again: only its view changes
      {Step::Forward, "d", 30},
      {Step::Back, "b", 15},
  };
  NavigationHistory history;
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    std::optional<Visit> went;
    switch (step.kind) {
      case Step::Show:
        history.Arrive(At(step.model, 25, step.scroll));
        break;
      case Step::Back:
        went = history.Back();
        EXPECT_EQ(went.has_value(), step.moved);
        break;
      case Step::Forward:
        went = history.Forward();
        EXPECT_EQ(went.has_value(), step.moved);
        break;
    }
    // Checked after refused moves too: the current visit must then be the same as before.
    const Visit& current = history.Visits().at(history.Current());
    EXPECT_EQ(current.Path.back(), step.model);
    EXPECT_EQ(current.ScrollX, step.scroll);
    if (went) {
      EXPECT_TRUE(went->SamePlace(current));
    }
  }
}

TEST(NavigationHistory, RememberKeepsTheViewOfTheVisitLeft) {
  NavigationHistory history;
  history.Arrive(At("a", 25, 0));
  // Must come before the next arrival, because it writes into the visit that is current. Three
  // different numbers would reveal swapped fields.
  history.Remember(40, 7, 9);
  history.Arrive(At("b"));
  const std::optional<Visit> back = history.Back();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Zoom, 40);
  EXPECT_EQ(back->ScrollX, 7);
  EXPECT_EQ(back->ScrollY, 9);
}

TEST(NavigationHistory, KeepsTheLastVisitsOnly) {
  NavigationHistory history;
  // The models are named 0 to kLimit + 4, so the five oldest, 0 to 4, fall out and "5" is in
  // front. The current index is then the last one, and kLimit itself is the first index GoTo must
  // refuse.
  for (std::size_t i = 0; i < NavigationHistory::kLimit + 5; ++i)
    history.Arrive(At(std::to_string(i).c_str()));
  EXPECT_EQ(history.Visits().size(), NavigationHistory::kLimit);
  EXPECT_EQ(history.Visits().front().Path.back(), "5");
  EXPECT_EQ(history.Current(), NavigationHistory::kLimit - 1);
  EXPECT_FALSE(history.GoTo(NavigationHistory::kLimit));
  ASSERT_TRUE(history.GoTo(0));
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_TRUE(history.CanGoForward());
}

// Zoom and scroll do not count, but the file and the whole path do: the last pair both end in "a",
// yet one gets there through "b".
TEST(NavigationHistory, SamePlaceNeedsTheSameWayDown) {
  EXPECT_TRUE(At("a").SamePlace(At("a", 40, 99)));
  EXPECT_FALSE((Visit{"top.mod", {"top", "a"}}).SamePlace(Visit{"other.mod", {"top", "a"}}));
  EXPECT_FALSE((Visit{"top.mod", {"top", "a"}}).SamePlace(Visit{"top.mod", {"top", "b", "a"}}));
}

}  // namespace
}  // namespace kalvaro
