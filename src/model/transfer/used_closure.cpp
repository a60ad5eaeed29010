#include "model/transfer/used_closure.h"

#include <cstddef>

#include "model/files/file_names.h"
#include "model/formats/model_file.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// The names a model's used models list gives after the model itself, without ".mod".
std::vector<std::string> UsedBy(const LibraryImage& library, const LibraryChunk& chunk,
                                const std::string& source) {
  ModelFile model;
  try {
    model.LoadModelBytes(std::string(library.Content(chunk)), chunk.Name);
    model.LoadUsedModels();
  } catch (const FormatError& error) {
    throw error.In(source);
  }
  const std::vector<std::string>& names = model.UsedModels();
  if (names.empty()) return {};
  return std::vector<std::string>(names.begin() + 1, names.end());
}

bool Listed(const std::vector<std::string>& files, const std::string& name) {
  for (const std::string& file : files)
    if (SameFileName(file, name)) return true;
  return false;
}

}  // namespace

UsedClosure WithUsedModels(const LibraryImage& library, const std::vector<std::string>& files,
                           const std::string& source) {
  UsedClosure closure;
  for (const std::string& file : files) {
    const LibraryChunk* chunk = library.FindFile(file);
    if (chunk != nullptr && !Listed(closure.Files, chunk->Name))
      closure.Files.push_back(chunk->Name);
  }
  // The list grows while it is walked: each model found is looked into in its turn.
  for (std::size_t i = 0; i < closure.Files.size(); ++i) {
    const LibraryChunk& chunk = *library.FindFile(closure.Files[i]);
    for (const std::string& used : UsedBy(library, chunk, source)) {
      const LibraryChunk* found = library.FindFile(used + ".mod");
      if (found == nullptr)
        closure.Missing.push_back(chunk.Name + " uses " + used);
      else if (!Listed(closure.Files, found->Name))
        closure.Files.push_back(found->Name);
    }
  }
  return closure;
}

}  // namespace kalvaro
