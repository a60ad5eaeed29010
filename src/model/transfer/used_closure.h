#pragma once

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

}  // namespace kalvaro
