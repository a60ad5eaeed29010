// Writes the demo library: every demo model file, the tree that files them in groups, and
// view settings that open it at zoom 10 with block symbols built from the ports (models
// without a saved symbol then still show one).
//
//   make_demo_library OUT.mtr

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "demo_models.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"

namespace kalvaro::demo {
namespace {

std::vector<TreeLine> DemoTree() {
  return {
      {0, "Top"},          {1, "Top.mod"},       {0, "Counters"},   {1, "Counter4.mod"},
      {0, "Arithmetic"},   {1, "FullAdder.mod"}, {0, "Flip-flops"}, {1, "DFF.mod"},
      {0, "Gates"},        {1, "Combinational"}, {2, "Mux2.mod"},   {1, "Timing"},
      {2, "PulseGen.mod"},
  };
}

std::vector<DemoModel> AllModels() {
  std::vector<DemoModel> models;
  for (auto family : {GateModels, FlipFlopModels, ArithmeticModels, CounterModels, TopModels}) {
    for (DemoModel& model : family())
      models.push_back(std::move(model));
  }
  return models;
}

std::string LibraryBytes() {
  std::vector<LibraryEntry> files;
  for (DemoModel& model : AllModels())
    files.push_back({std::move(model.FileName), std::move(model.Bytes)});
  files.push_back({kTreeFileName, WriteTreeText(DemoTree())});
  // The order a library's own save writes: by name, without regard to case.
  std::sort(files.begin(), files.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
    return FileNameLess(a.Name, b.Name);
  });
  ViewSettings settings;
  settings.Zoom = 10;
  settings.Method = BlockSymbolMethod::Data;
  return WriteLibraryBytes(SettingsLines(settings), files);
}

}  // namespace
}  // namespace kalvaro::demo

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_demo_library OUT.mtr\n";
    return 2;
  }
  try {
    kalvaro::WriteFileAtomically(argv[1], kalvaro::demo::LibraryBytes());
  } catch (const std::exception& error) {
    std::cerr << "make_demo_library: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
