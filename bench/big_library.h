#pragma once

#include <string>

namespace kalvaro::bench {

// A library of many models, each a page of gates in rows with a wire from each output, all
// filed under one group "Models": the large library the library benchmarks share.
// changed moves gate 5, changes the value text of gate 7 and splits the wire of gate 9 in two
// in every changedEvery-th model (none when 0).
struct BigLibraryShape {
  int Models = 2000;
  int Components = 620;  // about 50 KB a model with its wires
  bool Changed = false;
  int ChangedEvery = 200;
  // The gates' symbol line; the default is read but cannot be drawn (it announces more
  // elements than it holds), which reading and comparing never notice.
  std::string Symbol = "AND2,3,60,40,0,0,0,0,0,0,0,0,0;1,0,0,0,0;0,0,60,40;";
};

std::string BigLibraryModel(int m, bool changed, const BigLibraryShape& shape);
void WriteBigLibrary(const std::string& path, const BigLibraryShape& shape);

}  // namespace kalvaro::bench
