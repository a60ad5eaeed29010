#pragma once

#include <string>
#include <vector>

namespace kalvaro::bench {

// The schematic text of a big page for the benchmarks: 10,000 gates of 20 symbols in four
// orientations in a square, each with a wire from its output, texts and values shown.
std::vector<std::string> BigPageLines();

}  // namespace kalvaro::bench
