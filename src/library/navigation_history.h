#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvaro {

// Where the window was: the tree entry, the way down from its model to the model on show,
// and how the page was looked at.
struct Visit {
  std::string Entry;              // the tree entry's text (UTF-8), e.g. "Top.mod"
  std::vector<std::string> Path;  // model names from the entry's model down to the one on show
  std::int32_t Zoom = 0;
  std::int32_t ScrollX = 0;
  std::int32_t ScrollY = 0;

  // The same model reached the same way, however it is looked at.
  bool SamePlace(const Visit& other) const { return Entry == other.Entry && Path == other.Path; }
};

// Back and Forward over the models shown, as a browser keeps its pages: arriving somewhere new
// drops the visits ahead of the current one.
class NavigationHistory {
 public:
  static constexpr std::size_t kLimit = 100;

  // A model was shown. The same place as the current visit only takes its view.
  void Arrive(const Visit& visit);
  // The current visit's view as it is now, before the window leaves it.
  void Remember(std::int32_t zoom, std::int32_t scrollX, std::int32_t scrollY);
  // Moves to the visit before, after, or at an index; nothing when there is none.
  std::optional<Visit> Back();
  std::optional<Visit> Forward();
  std::optional<Visit> GoTo(std::size_t index);
  void Clear();

  bool CanGoBack() const { return current_ > 0 && !visits_.empty(); }
  bool CanGoForward() const { return current_ + 1 < visits_.size(); }
  const std::vector<Visit>& Visits() const { return visits_; }
  // The index of the current visit; meaningless while Visits() is empty.
  std::size_t Current() const { return current_; }

 private:
  std::vector<Visit> visits_;
  std::size_t current_ = 0;
};

}  // namespace kalvaro
