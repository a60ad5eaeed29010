#pragma once

#include <string>
#include <vector>

namespace kalvaro::bench {

// The schematic text of a big page for the benchmarks: 10,000 gates of 20 symbols in four
// orientations in a square, each with a wire from its output, texts and values shown.
std::vector<std::string> BigPageLines();

// One of its 20 gate symbols: a two-input gate of eight elements.
std::string GateSymbol(int variant);

}  // namespace kalvaro::bench
