#pragma once

#include <string>

namespace kalvaro::bench {

// Writes a library for the publishing benchmarks: models of components gates each (the
// gate rows of the library comparison benchmark drawn with the tests' two-input gate symbol,
// each gate with a wire from its output),
// with eight ports and twelve parts, filed in a tree of 20 groups of two subgroups each.
void WriteBookLibrary(const std::string& path, int models, int components);

}  // namespace kalvaro::bench
