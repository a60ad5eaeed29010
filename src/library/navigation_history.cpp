/*
 * Holds the visits in one list with an index to the current one: Back, Forward and GoTo only shift
 * the index, while arriving at a new place cuts the list after it and appends.
 */
#include "library/navigation_history.h"

namespace kalvaro {

void NavigationHistory::Arrive(const Visit& visit) {
  if (!visits_.empty() && visits_[current_].SamePlace(visit)) {
    visits_[current_] = visit;
    return;
  }
  // With five visits and current_ at 2, three stay and two are dropped.
  if (!visits_.empty()) visits_.resize(current_ + 1);
  visits_.push_back(visit);
  // The 101st visit pushes out the oldest, leaving current_ at 99.
  if (visits_.size() > kLimit) visits_.erase(visits_.begin());
  current_ = visits_.size() - 1;
}

void NavigationHistory::Remember(std::int32_t zoom, std::int32_t scrollX, std::int32_t scrollY) {
  if (visits_.empty()) return;
  Visit& visit = visits_[current_];
  visit.Zoom = zoom;
  visit.ScrollX = scrollX;
  visit.ScrollY = scrollY;
}

std::optional<Visit> NavigationHistory::Back() {
  if (!CanGoBack()) return std::nullopt;
  return visits_[--current_];
}

std::optional<Visit> NavigationHistory::Forward() {
  if (!CanGoForward()) return std::nullopt;
  return visits_[++current_];
}

std::optional<Visit> NavigationHistory::GoTo(std::size_t index) {
  if (index >= visits_.size()) return std::nullopt;
  current_ = index;
  return visits_[current_];
}

void NavigationHistory::Clear() {
  visits_.clear();
  current_ = 0;
}

}  // namespace kalvaro
