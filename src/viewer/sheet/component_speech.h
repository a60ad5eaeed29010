#pragma once

#include <QString>
#include <vector>

#include "drawing/page_state.h"

namespace kalvaro {

// What a screen reader says of a component of the page: its name ("U1 74HC08, AND2": its
// shown texts, then the name it draws) and a description (its kind and its place in grid
// steps, "Part AND, at 4, 2").
struct ComponentSpeech {
  QString Name;
  QString Description;
};

ComponentSpeech SpeechOf(const PlacedComponent& component, std::int32_t zoom);

// The components in reading order: top to bottom, and left to right within a row of
// components whose tops lie within a grid step of each other. The keyboard walks them so.
std::vector<int> ReadingOrder(const std::vector<PlacedComponent>& components, std::int32_t zoom);

}  // namespace kalvaro
