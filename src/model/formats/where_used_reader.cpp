#include "model/formats/where_used_reader.h"

#include <exception>
#include <utility>

#include "model/files/file_names.h"
#include "model/formats/model_file.h"

namespace kalvaro {
namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mod"

// The models a file uses; the first name of its list is the model itself.
std::vector<std::string> UsedBy(const std::string& fileName,
                                const std::function<std::string(const std::string&)>& readFile) {
  ModelFile model;
  model.LoadModelBytes(readFile(fileName), fileName);
  model.LoadUsedModels();
  const std::vector<std::string>& names = model.UsedModels();
  if (names.empty()) return {};
  return std::vector<std::string>(names.begin() + 1, names.end());
}

}  // namespace

WhereUsed ReadWhereUsed(const std::vector<std::string>& fileNames,
                        const std::function<std::string(const std::string&)>& readFile) {
  std::vector<ModelUses> models;
  std::vector<std::string> unreadable;
  for (const std::string& fileName : fileNames) {
    if (!HasModelExtension(fileName)) continue;
    // Any failure, a damaged size as much as a missing file, only leaves this model out.
    try {
      models.push_back(
          {fileName.substr(0, fileName.size() - kExtensionLength), UsedBy(fileName, readFile)});
    } catch (const std::exception&) {
      unreadable.push_back(fileName);
    }
  }
  return WhereUsed(models, std::move(unreadable));
}

}  // namespace kalvaro
