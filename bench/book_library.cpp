/*
 * Writes a library whose models share one page layout and are spread over a two-level tree.
 * WriteBookLibrary sorts the entry names, writes them in the head, then builds and writes each
 * entry in that order, preceded by its length. Model assembles a page from its component and wire
 * lines, while Tree works out each model's place from its number alone.
 */
#include "book_library.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"
#include "support/page_lines.h"

namespace kalvaro::bench {
namespace {

constexpr int kGroups = 20;

std::string ModelName(int m) {
  return "model_" + std::to_string(m);
}

std::string ComponentLine(int i) {
  const int x = 20 + (i % 40) * 80, y = 20 + (i / 40) * 60;
  return "0;102;" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(y + 40) +
         "," + std::to_string(x + 60) + ";0,0,0;2,1,U" + std::to_string(i) + ",20,15,1,1,60,10;";
}

std::string WireLine(int i) {
  // Starts at the middle of the gate's right edge and spans the 20-unit gap to the next gate's
  // left edge: wire 0 runs from (80, 40) to (100, 40).
  const int x = 80 + (i % 40) * 80, y = 40 + (i / 40) * 60;
  return "1;1;" + std::to_string(x) + "," + std::to_string(y) + ";" + std::to_string(x + 20) + "," +
         std::to_string(y) + ";";
}

std::string Model(int m, int components) {
  testing::ModelFileBuilder builder;
  for (int p = 0; p < 12; ++p)
    builder.Part("U" + std::to_string(p + 1), static_cast<std::uint8_t>(1 + p % 4), {1, 2, 3});
  for (int p = 0; p < 4; ++p)
    builder.Port("D" + std::to_string(p), 11).Port("Q" + std::to_string(p), 10);
  builder.UsedModel(ModelName(m)).BlockText(ModelName(m)).SymbolExtrasText(0, 0, 0, "");
  // Rounds up so a part-filled row still gets its height: 41 components make 2 rows and a sheet
  // 220 high.
  const int rows = (components + 39) / 40;
  builder.Schematic("5," + std::to_string(components - 1) + "," + std::to_string(components - 1) +
                    ",0,0,0,3400," + std::to_string(60 * rows + 100) + ",0,0,0,0,0,0,0,0,1");
  for (int i = 0; i < components; ++i)
    builder.Schematic(ComponentLine(i));
  for (int i = 0; i < components; ++i)
    builder.Schematic(WireLine(i));
  builder.Schematic(testing::GateSymbol(0));
  return builder.Bytes();
}

std::string Tree(int models) {
  std::string tree;
  for (int g = 0; g < kGroups; ++g) {
    tree += "Group " + std::to_string(g) + "\r\n";
    for (int half = 0; half < 2; ++half) {
      tree += "\tPart " + std::to_string(half) + "\r\n";
      // A step of 40 puts each model in exactly one subgroup: group 3, part 1 takes 7, 47, 87 and
      // so on. With fewer than 40 models the later headings remain, without entries.
      for (int m = g * 2 + half; m < models; m += 2 * kGroups)
        tree += "\t\t" + ModelName(m) + ".mod\r\n";
    }
  }
  return tree;
}

}  // namespace

void WriteBookLibrary(const std::string& path, int models, int components) {
  std::vector<std::string> names;
  for (int m = 0; m < models; ++m)
    names.push_back(ModelName(m) + ".mod");
  names.push_back("ListModel.tre");
  std::sort(names.begin(), names.end());
  // Binary mode keeps line ends untranslated, so the bytes on disk match the lengths written.
  std::ofstream out(path, std::ios::binary);
  out << WriteLibraryHead(SettingsLines({}), names);
  for (const std::string& name : names) {
    // The tree name is tested first because stoi would throw on its "del.tre" remainder.
    const std::string bytes =
        name == "ListModel.tre" ? Tree(models) : Model(std::stoi(name.substr(6)), components);
    out << ChunkLength(bytes.size()) << bytes;
  }
}

}  // namespace kalvaro::bench
