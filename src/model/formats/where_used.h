#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalvaro {

// One model file as the where-used index takes it: the file's name without ".mod", and the
// names its used models list gives after the model itself.
struct ModelUses {
  std::string Name;
  std::vector<std::string> Used;
};

// One user on the chains of users of a model.
struct UserChainNode {
  static constexpr std::size_t kTop = SIZE_MAX;

  std::string Name;
  // The node of the model this user uses; kTop: the model asked about.
  std::size_t Parent = kTop;
  // The model is on its own chain already: it closes a cycle, and its users are not
  // followed again.
  bool Repeated = false;
};

// Every node comes after its parent, and a level's nodes before the next level's. Kept flat:
// a chain can be as long as the library, too deep for nested containers to free by recursion.
struct UserChains {
  std::vector<UserChainNode> Nodes;
  bool Cut = false;  // the node budget ran out before every chain was followed
};

// For each model of a library, the models that use it directly. Names compare without
// regard to case, as the library's file names do; a user goes by its file's name.
class WhereUsed final {
 public:
  // Libraries of many models that share sub-models have very many chains; a tree of more
  // nodes than this says nothing a reader could follow.
  static constexpr std::size_t kChainNodeBudget = 5000;

  WhereUsed() = default;
  // unreadable: the model files that could not be read; they count as using nothing.
  WhereUsed(const std::vector<ModelUses>& models, std::vector<std::string> unreadable);

  // The models whose used models list names model, each once, in file name order.
  const std::vector<std::string>& Users(std::string_view model) const;
  // Every chain of users from model up to the models nobody uses, a chain stopping at a
  // model already on it. Followed level by level, so a cut leaves the nearest users.
  UserChains Chains(std::string_view model, std::size_t budget = kChainNodeBudget) const;

  const std::vector<std::string>& Unreadable() const { return unreadable_; }

 private:
  const std::vector<std::string>& UsersByKey(const std::string& key) const;

  std::unordered_map<std::string, std::vector<std::string>> users_;  // by FileNameKey
  std::vector<std::string> unreadable_;
};

}  // namespace kalvaro
