#pragma once

#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"

namespace kalvaro::testing {

// The demo library the build writes (examples/), read once: its models are real drawings with
// every kind of pin, label and decoration the viewer shows.
inline const LibraryImage& DemoLibrary() {
  static const LibraryImage library = ReadLibraryFile(KALVARO_DEMO_LIBRARY);
  return library;
}

inline ModelRecord DemoModel(const std::string& name) {
  const LibraryImage& library = DemoLibrary();
  const LibraryChunk* chunk = library.FindFile(name + ".mod");
  if (chunk == nullptr) throw std::runtime_error("the demo library has no " + name + ".mod");
  return ReadModelRecord(std::string(library.Content(*chunk)), chunk->Name);
}

inline ViewSettings DemoSettings() {
  return ApplySettingsLines(DemoLibrary().SettingsLines, ViewSettings{});
}

inline const std::vector<std::string>& DemoModelNames() {
  static const std::vector<std::string> names = {"Top", "Counter4", "FullAdder",
                                                 "DFF", "Mux2",     "PulseGen"};
  return names;
}

}  // namespace kalvaro::testing
