#include "model/formats/reachability.h"

#include <unordered_set>

#include "model/files/file_names.h"

namespace kalvaro {
namespace {

// The used-files list: the stored names in the order found, each file once whatever the
// letter case it was named in.
class UsedFiles final {
 public:
  explicit UsedFiles(const ReachabilitySource& source) : source_(source) {}

  void AddIfFile(const std::string& name) {
    if (!IsPlainFileName(name)) return;
    std::optional<std::string> stored = source_.FindFile(name);
    if (stored && keys_.insert(FileNameKey(*stored)).second) files_.push_back(std::move(*stored));
  }

  std::vector<std::string> Close() {
    // The list grows while it is walked: each file's used models are asked for once.
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const std::vector<std::string> used = source_.UsedModels(files_[i]);
      for (const std::string& model : used)
        AddIfFile(model + ".mod");
    }
    return std::move(files_);
  }

 private:
  const ReachabilitySource& source_;
  std::vector<std::string> files_;
  std::unordered_set<std::string> keys_;
};

}  // namespace

std::vector<std::string> ReachableFiles(const std::vector<std::string>& entryTexts,
                                        const ReachabilitySource& source) {
  UsedFiles files(source);
  for (const std::string& text : entryTexts)
    files.AddIfFile(text);
  return files.Close();
}

}  // namespace kalvaro
