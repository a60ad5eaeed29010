/*
 * Compares two versions of a tree of groups and model entries. Nodes turns the indented lines into
 * entries that know their parent, and TreeMatcher pairs them: models first by file key, then
 * groups by text or by the models they share. Report reads the finished pairing, so Run has to
 * come before it. Groups are paired from the top down, because whether a group kept its place
 * depends on the partner of its parent.
 */
#include "model/compare/tree_diff.h"

#include <set>

#include "model/compare/diff_matching.h"
#include "model/compare/dump_text.h"
#include "model/files/file_names.h"

namespace kalvaro {
namespace {

// Nodes stand in line order, so a parent comes before its children. Parent is an index into the
// same list, or -1 at the top level, and Key stays empty for a group.
struct Node {
  std::string Text;
  int Parent = -1;
  bool IsModel = false;
  std::string Key;  // the file name key of a model entry
};

// The depths 0, 1, 1, 0 give the parents -1, 0, 0, -1.
std::vector<Node> Nodes(const TreeVersion& tree) {
  std::vector<Node> nodes;
  std::vector<int> open;  // the last entry seen at each depth
  for (const TreeLine& line : tree.Lines) {
    const auto depth = static_cast<std::size_t>(std::max(line.Depth, 0));
    // Closes the entries at this depth and deeper, so that the last one left is the parent. The
    // min keeps resize from adding entries when a line is deeper than what is open.
    open.resize(std::min(open.size(), depth));
    Node node{line.Text, open.empty() ? -1 : open.back(), false, {}};
    node.IsModel = tree.NamesFile(line.Text);
    if (node.IsModel) node.Key = FileNameKey(line.Text);
    open.push_back(static_cast<int>(nodes.size()));
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// Climbs from parent to the top, then joins the texts in reverse with slashes; an entry at the top
// level has an empty path.
std::string PathOf(const std::vector<Node>& nodes, int parent) {
  std::vector<const std::string*> texts;  // from the entry's parent up
  for (int at = parent; at >= 0; at = nodes[static_cast<std::size_t>(at)].Parent)
    texts.push_back(&nodes[static_cast<std::size_t>(at)].Text);
  std::string path;
  for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
    if (!path.empty()) path += '/';
    path += **text;
  }
  return Quoted(path);
}

// Owns both node lists but only refers to the rename map, which must outlive it. The two index
// tables are sized from the node lists and so must stay declared after them.
class TreeMatcher {
 public:
  TreeMatcher(std::vector<Node> old, std::vector<Node> now,
              const std::map<std::string, std::string>& renamedFiles)
      : renamedFiles_(renamedFiles),
        old_(std::move(old)),
        now_(std::move(now)),
        newOfOld_(old_.size(), -1),
        oldOfNew_(now_.size(), -1) {}

  // Equal texts are used up first, then a single pair is made by content, then texts are tried
  // again, since the new pair may let the groups under it match by text. Each further round has
  // paired at least one group and pairs are never undone, so the loop ends.
  void Run() {
    MatchModels();
    bool more = true;
    while (more) {
      more = MatchGroups(false);
      if (!more) more = MatchGroups(true);
    }
  }

  // Removed entries come first in old order, then the rest in the order of the new tree. An entry
  // can give two differences, renamed and moved.
  std::vector<Difference> Report() const {
    std::vector<Difference> out;
    for (std::size_t o = 0; o < old_.size(); ++o)
      if (newOfOld_[o] < 0)
        out.push_back({Item(old_[o]), old_[o].Text, -1, ChangeKind::Removed, "",
                       PathOf(old_, old_[o].Parent), ""});
    for (std::size_t n = 0; n < now_.size(); ++n) {
      const Node& node = now_[n];
      const int o = oldOfNew_[n];
      if (o < 0) {
        out.push_back(
            {Item(node), node.Text, -1, ChangeKind::Added, "", "", PathOf(now_, node.Parent)});
        continue;
      }
      const Node& before = old_[static_cast<std::size_t>(o)];
      // A new text is told only for groups; a model entry's changed text is not reported here.
      if (before.Text != node.Text && !node.IsModel)
        out.push_back({Item(node), before.Text, -1, ChangeKind::Renamed, "", Quoted(before.Text),
                       Quoted(node.Text)});
      if (!SameParent(static_cast<std::size_t>(o), n))
        out.push_back({Item(node), node.Text, -1, ChangeKind::Moved, "",
                       PathOf(old_, before.Parent), PathOf(now_, node.Parent)});
    }
    return out;
  }

 private:
  static const char* Item(const Node& node) { return node.IsModel ? "tree entry" : "tree group"; }

  void Pair(std::size_t o, std::size_t n) {
    newOfOld_[o] = static_cast<int>(n);
    oldOfNew_[n] = static_cast<int>(o);
  }

  // Goes by the pairing, not by text: entries of a renamed group that was paired have not moved,
  // while those in another group of the same text have.
  bool SameParent(std::size_t o, std::size_t n) const {
    const int p = old_[o].Parent;
    return p < 0 ? now_[n].Parent < 0 : newOfOld_[static_cast<std::size_t>(p)] == now_[n].Parent;
  }

  // Old keys go through the rename map first, so that the entry of a renamed file meets its new
  // one. Groups take an empty key to keep key and node indexes in step, and the IsModel checks
  // below keep them from being paired here.
  void MatchModels() {
    std::vector<std::string> oldKeys, nowKeys;
    for (const Node& node : old_) {
      auto renamed = renamedFiles_.find(node.Key);
      oldKeys.push_back(!node.IsModel                    ? std::string()
                        : renamed != renamedFiles_.end() ? renamed->second
                                                         : node.Key);
    }
    for (const Node& node : now_)
      nowKeys.push_back(node.IsModel ? node.Key : std::string());
    const Matching matching = MatchByKey(oldKeys, nowKeys);
    for (std::size_t o = 0; o < old_.size(); ++o)
      if (old_[o].IsModel && matching.NewOfOld[o] >= 0 &&
          now_[static_cast<std::size_t>(matching.NewOfOld[o])].IsModel)
        Pair(o, static_cast<std::size_t>(matching.NewOfOld[o]));
  }

  // The model keys under a group, at any depth.
  std::set<std::string> ModelsUnder(const std::vector<Node>& nodes, std::size_t group) const {
    // A set, so a model listed twice under the group counts once.
    std::set<std::string> keys;
    for (std::size_t i = group + 1; i < nodes.size(); ++i) {
      // Climbs until it meets the group or runs out of parents.
      int at = nodes[i].Parent;
      while (at >= 0 && static_cast<std::size_t>(at) != group)
        at = nodes[static_cast<std::size_t>(at)].Parent;
      if (at < 0) break;  // entries under a group follow it without a gap
      if (nodes[i].IsModel) keys.insert(nodes[i].Key);
    }
    return keys;
  }

  static std::size_t Shared(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::size_t count = 0;
    for (const std::string& key : a)
      count += b.count(key);
    return count;
  }

  // One pass over the unmatched groups whose parent is matched (or which are top-level):
  // by equal text, or (byContent) by the most model entries shared. True when any paired.
  bool MatchGroups(bool byContent) {
    bool paired = false;
    // Parents come before their children, so one pass by text can pair a group and then the groups
    // inside it.
    for (std::size_t o = 0; o < old_.size(); ++o) {
      if (old_[o].IsModel || newOfOld_[o] >= 0) continue;
      const int p = old_[o].Parent;
      // A group under an unmatched parent waits: there is no new parent yet in which to look for
      // its partner.
      if (p >= 0 && newOfOld_[static_cast<std::size_t>(p)] < 0) continue;
      const int best = byContent ? BestByContent(o) : FirstByText(o);
      if (best < 0) continue;
      Pair(o, static_cast<std::size_t>(best));
      paired = true;
      if (byContent) return true;  // texts may pair the new group's children now
    }
    return paired;
  }

  // Takes the first free group, so several groups of the same text under one parent pair in their
  // order.
  int FirstByText(std::size_t o) const {
    for (std::size_t n = 0; n < now_.size(); ++n)
      if (!now_[n].IsModel && oldOfNew_[n] < 0 && SameParent(o, n) && now_[n].Text == old_[o].Text)
        return static_cast<int>(n);
    return -1;
  }

  // An old group with models a, b, c set against new groups with a and with b, c shares 1 and 2,
  // so the second wins. Ties stay with the earlier group, and sharing nothing gives -1, so a group
  // without models is never paired this way.
  int BestByContent(std::size_t o) const {
    const std::set<std::string> mine = ModelsUnder(old_, o);
    int best = -1;
    std::size_t bestShared = 0;
    for (std::size_t n = 0; n < now_.size() && !mine.empty(); ++n) {
      if (now_[n].IsModel || oldOfNew_[n] >= 0 || !SameParent(o, n)) continue;
      const std::size_t shared = Shared(mine, ModelsUnder(now_, n));
      if (shared > bestShared) {
        best = static_cast<int>(n);
        bestShared = shared;
      }
    }
    return best;
  }

  const std::map<std::string, std::string>& renamedFiles_;
  std::vector<Node> old_;
  std::vector<Node> now_;
  std::vector<int> newOfOld_;
  std::vector<int> oldOfNew_;
};

}  // namespace

// renamedFiles maps the key of an old file to its new key.
std::vector<Difference> DiffTrees(const TreeVersion& old, const TreeVersion& now,
                                  const std::map<std::string, std::string>& renamedFiles) {
  TreeMatcher matcher(Nodes(old), Nodes(now), renamedFiles);
  matcher.Run();
  return matcher.Report();
}

}  // namespace kalvaro
