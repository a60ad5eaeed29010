#include "model/formats/where_used.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "model/files/file_names.h"

namespace kalvaro {
namespace {

// The chains' models, numbered as they are met, so that a node's chain is compared as
// numbers: the model asked about is number 0.
class ChainModels {
 public:
  explicit ChainModels(std::string key) { Number(std::move(key)); }

  std::size_t Number(std::string key) {
    const auto [at, added] = numbers_.try_emplace(std::move(key), keys_.size());
    if (added) keys_.push_back(&at->first);
    return at->second;
  }
  const std::string& Key(std::size_t number) const { return *keys_[number]; }

 private:
  std::unordered_map<std::string, std::size_t> numbers_;
  std::vector<const std::string*> keys_;  // the map's keys stay where they are
};

}  // namespace

WhereUsed::WhereUsed(const std::vector<ModelUses>& models, std::vector<std::string> unreadable)
    : unreadable_(std::move(unreadable)) {
  for (const ModelUses& model : models) {
    std::unordered_set<std::string> named;
    for (const std::string& used : model.Used) {
      std::string key = FileNameKey(used);
      if (!used.empty() && named.insert(key).second) users_[std::move(key)].push_back(model.Name);
    }
  }
  for (auto& [key, users] : users_) {
    std::sort(users.begin(), users.end(), FileNameLess);
    users.erase(std::unique(users.begin(), users.end(), SameFileName), users.end());
  }
}

const std::vector<std::string>& WhereUsed::UsersByKey(const std::string& key) const {
  static const std::vector<std::string> kNone;
  const auto found = users_.find(key);
  return found == users_.end() ? kNone : found->second;
}

const std::vector<std::string>& WhereUsed::Users(std::string_view model) const {
  return UsersByKey(FileNameKey(model));
}

// The node list is the queue: each node's users are added once every node before it has
// had its own. A node's chain is walked up through its parents, at most the budget long.
UserChains WhereUsed::Chains(std::string_view model, std::size_t budget) const {
  UserChains chains;
  ChainModels models(FileNameKey(model));
  std::vector<std::size_t> numbers;  // each node's model
  const auto onChain = [&](std::size_t parent, std::size_t number) {
    for (; parent != UserChainNode::kTop; parent = chains.Nodes[parent].Parent)
      if (numbers[parent] == number) return true;
    return number == 0;
  };
  const auto follow = [&](std::size_t parent) {
    const std::size_t used = parent == UserChainNode::kTop ? 0 : numbers[parent];
    for (const std::string& user : UsersByKey(models.Key(used))) {
      if (chains.Nodes.size() == budget) {
        chains.Cut = true;
        return;
      }
      const std::size_t number = models.Number(FileNameKey(user));
      chains.Nodes.push_back({user, parent, onChain(parent, number)});
      numbers.push_back(number);
    }
  };
  follow(UserChainNode::kTop);
  for (std::size_t node = 0; node < chains.Nodes.size() && !chains.Cut; ++node)
    if (!chains.Nodes[node].Repeated) follow(node);
  return chains;
}

}  // namespace kalvaro
