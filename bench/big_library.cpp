/*
 * Writes a model library file whose size and share of altered models follow a BigLibraryShape.
 * WriteBigLibrary lists the models in a tree text, sorts all entry names, writes the head, then
 * streams each entry's length and bytes in that same order. BigLibraryModel builds one page from a
 * model number, the altered flag and the shape, so only one model is in memory at a time.
 */
#include "big_library.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"

namespace kalvaro::bench {
namespace {

using kalvaro::testing::ModelFileBuilder;

std::string ComponentLine(int i, int dx, const std::string& level) {
  // Rows hold 40 gates, 80 apart across and 60 down: gate 41 starts at (100, 80) and its box ends
  // at (160, 120). dx moves the box but not its wire.
  const int x = 20 + (i % 40) * 80 + dx, y = 20 + (i / 40) * 60;
  return "0;102;" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(y + 40) +
         "," + std::to_string(x + 60) + ";0,0,0;2,1,U" + std::to_string(i) + ",20,15,1," + level +
         ",60,10;";
}

}  // namespace

std::string BigLibraryModel(int m, bool changed, const BigLibraryShape& shape) {
  const int components = shape.Components;
  const std::string name = "model_" + std::to_string(m);
  ModelFileBuilder builder;
  builder.Part("U1", 102, {1, 2, 3}).Port("A", 11).UsedModel(name).BlockText(name);
  // Collected before the header line, which needs the last wire index: 619 for 620 gates, 620 once
  // gate 9's wire is split.
  std::vector<std::string> wires;
  for (int i = 0; i < components; ++i) {
    const int x = 80 + (i % 40) * 80, y = 40 + (i / 40) * 60;
    const std::string from = std::to_string(x) + "," + std::to_string(y);
    const std::string mid = std::to_string(x + 10) + "," + std::to_string(y);
    const std::string to = std::to_string(x + 20) + "," + std::to_string(y);
    if (changed && i == 9) {
      wires.push_back("1;1;" + from + ";" + mid + ";");
      wires.push_back("1;1;" + mid + ";" + to + ";");
    } else {
      wires.push_back("1;1;" + from + ";" + to + ";");
    }
  }
  builder.Schematic("5," + std::to_string(components - 1) + "," + std::to_string(wires.size() - 1) +
                    ",0,0,0,3400,1000,0,0,0,0,0,0,0,0,1");
  for (int i = 0; i < components; ++i)
    builder.Schematic(ComponentLine(i, changed && i == 5 ? 10 : 0, changed && i == 7 ? "0" : "1"));
  for (const std::string& wire : wires)
    builder.Schematic(wire);
  builder.Schematic(shape.Symbol);
  return builder.Bytes();
}

void WriteBigLibrary(const std::string& path, const BigLibraryShape& shape) {
  std::vector<std::string> names;
  for (int m = 0; m < shape.Models; ++m)
    names.push_back("model_" + std::to_string(m) + ".mod");
  std::string tree = "Models\r\n";
  for (const std::string& name : names)
    tree += "\t" + name + "\r\n";
  // Joins the names only after the tree text is built, so the tree does not list itself.
  names.push_back("ListModel.tre");
  std::sort(names.begin(), names.end());
  std::ofstream out(path, std::ios::binary);
  out << kalvaro::WriteLibraryHead(kalvaro::SettingsLines({}), names);
  for (const std::string& name : names) {
    std::string bytes = tree;
    if (name != "ListModel.tre") {
      // Skips the six characters of "model_"; stoi stops at the dot, so "model_12.mod" gives 12.
      const int m = std::stoi(name.substr(6));
      const bool changed = shape.Changed && m % shape.ChangedEvery == 0;
      bytes = BigLibraryModel(m, changed, shape);
    }
    out << kalvaro::ChunkLength(bytes.size()) << bytes;
  }
}

}  // namespace kalvaro::bench
