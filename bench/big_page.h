#pragma once

#include <string>
#include <vector>

namespace kalvaro::bench {

// The schematic text of a big page for the benchmarks: 10,000 gates of 20 symbols in four
// orientations in a square, each with a wire from its output, texts and values shown.
std::vector<std::string> BigPageLines();

// A page whose cost is in its symbol: one symbol of elements small rectangles in a 20 x 20
// box, placed by components components in a square, no wires.
std::vector<std::string> SharedSymbolPageLines(int elements, int components);

}  // namespace kalvaro::bench
