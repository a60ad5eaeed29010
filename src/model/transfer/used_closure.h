#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/formats/library_file.h"

namespace kalvaro {

// The model files a set of models needs: the models themselves, then each model every one of
// them uses, all the way down, each once, as the library spells its file's name.
struct UsedClosure {
  std::vector<std::string> Files;
  // Used models the library packs no file for: "Counter4.mod uses DFF".
  std::vector<std::string> Missing;
};

// files: names of packed model files, letter case aside. A model whose file does not read
// throws FormatError naming it: what it uses cannot be known.
UsedClosure WithUsedModels(const LibraryImage& library, const std::vector<std::string>& files,
                           const std::string& source);

// The same over any store of files: find gives a file's name as the store spells it, or
// nothing when it holds none; read gives its bytes.
struct FileStore {
  std::function<std::optional<std::string>(const std::string& name)> Find;
  std::function<std::string(const std::string& name)> Read;
};
UsedClosure WithUsedModels(const FileStore& store, const std::vector<std::string>& files,
                           const std::string& source);

}  // namespace kalvaro
