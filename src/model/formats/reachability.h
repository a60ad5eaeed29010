#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kalvaro {

// How the working folder answers for Refresh: the stored name of the file a name stands
// for (names compare without regard to case), and the used models list of a model file.
struct ReachabilitySource {
  std::function<std::optional<std::string>(const std::string& name)> FindFile;
  std::function<std::vector<std::string>(const std::string& fileName)> UsedModels;
};

// The used-files list of Refresh: the files that tree entries name, in tree order, then
// every model file reachable from them through used models lists ("name" + ".mod"), each
// once, each file loaded once. Load errors propagate before anything could be deleted.
std::vector<std::string> ReachableFiles(const std::vector<std::string>& entryTexts,
                                        const ReachabilitySource& source);

}  // namespace kalvaro
