/*
 * Widens a list of model files to every model they use, directly or through others, and notes the
 * used ones that the store does not have. One list is both the result and the queue of work: names
 * are added only if not yet listed, so models that use each other do not keep the walk going. The
 * form for a LibraryImage wraps the image as a FileStore and runs the same walk.
 */
#include "model/transfer/used_closure.h"

#include <cstddef>
#include <utility>

#include "model/files/file_names.h"
#include "model/formats/model_file.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// The names a model's used models list gives after the model itself, without ".mod".
std::vector<std::string> UsedBy(const FileStore& store, const std::string& name,
                                const std::string& source) {
  ModelFile model;
  try {
    model.LoadModelBytes(store.Read(name), name);
    model.LoadUsedModels();
  } catch (const FormatError& error) {
    // The loader was given only the model's name, so the library's source is put in here.
    throw error.In(source);
  }
  const std::vector<std::string>& names = model.UsedModels();
  // An empty list must return here, because begin() + 1 would run past its end.
  if (names.empty()) return {};
  return std::vector<std::string>(names.begin() + 1, names.end());
}

bool Listed(const std::vector<std::string>& files, const std::string& name) {
  for (const std::string& file : files)
    if (SameFileName(file, name)) return true;
  return false;
}

}  // namespace

UsedClosure WithUsedModels(const FileStore& store, const std::vector<std::string>& files,
                           const std::string& source) {
  UsedClosure closure;
  for (const std::string& file : files) {
    const std::optional<std::string> found = store.Find(file);
    // A starting file the store does not have is dropped without a line in Missing.
    if (found && !Listed(closure.Files, *found)) closure.Files.push_back(*found);
  }
  // The list grows while it is walked: each model found is looked into in its turn.
  for (std::size_t i = 0; i < closure.Files.size(); ++i) {
    // A copy, because the push_back below may move the list's strings and leave a reference
    // dangling.
    const std::string name = closure.Files[i];
    for (const std::string& used : UsedBy(store, name, source)) {
      const std::optional<std::string> found = store.Find(used + ".mod");
      if (!found) {
        std::string missing = name;
        // CopyModels takes the used name back out of this text, so the " uses " form must stay the
        // same in both. A model missing for two users gets a line for each.
        missing.append(" uses ").append(used);
        closure.Missing.push_back(std::move(missing));
      } else if (!Listed(closure.Files, *found)) {
        closure.Files.push_back(*found);
      }
    }
  }
  return closure;
}

UsedClosure WithUsedModels(const LibraryImage& library, const std::vector<std::string>& files,
                           const std::string& source) {
  const FileStore store{[&library](const std::string& name) -> std::optional<std::string> {
                          const LibraryChunk* chunk = library.FindFile(name);
                          return chunk ? std::optional<std::string>(chunk->Name) : std::nullopt;
                        },
                        [&library](const std::string& name) {
                          // Read is called only with names that Find returned, so the chunk
                          // exists. Both functions hold library by reference, which is enough as
                          // the store lives only for this call.
                          return std::string(library.Content(*library.FindFile(name)));
                        }};
  return WithUsedModels(store, files, source);
}

}  // namespace kalvaro
