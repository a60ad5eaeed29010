#pragma once

#include <string>

namespace kalvaro::bench {

// The model library the library benchmarks share: models named model_0 ... filed in one
// group "Models", each a page of gates in rows of 40 with a wire from each output. A changed
// model moves gate 5, changes the value text of gate 7 and splits the wire of gate 9 in two.
struct GeneratedLibrary {
  int Models = 2000;
  int Components = 620;  // about 50 KB a model with its wires
  int ChangedEvery = 0;  // every so many models changed; 0 for none
};

std::string GeneratedModel(int m, int components, bool changed);

// Streams the library to path, one model at a time.
void WriteGeneratedLibrary(const std::string& path, const GeneratedLibrary& library);

}  // namespace kalvaro::bench
