/*
 * Works out which models the site holds, what their pages are called and how everything links,
 * before any page is written. The constructor runs in passes that depend on each other: collect
 * the models from the tree, add the unfiled ones, name the pages, then turn the model names held
 * in links into real paths. Last, it reads which models use which. The models point into the
 * source's library, so the source must outlive the plan.
 */
#include "publish/site/site_plan.h"

#include "model/files/file_names.h"
#include "model/formats/where_used_reader.h"
#include "publish/site/site_paths.h"

namespace kalvaro {
namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mod"

// Groups Boards and Top give "Boards › Top"; no groups give an empty text.
std::string JoinGroups(const std::vector<SiteLink>& groups) {
  std::string text;
  for (const SiteLink& group : groups)
    text += (text.empty() ? "" : " \u203a ") + group.Text;
  return text;
}

// Built from the entry's place in the source tree, so two groups with the same text still get
// different anchors.
std::string GroupAnchor(std::size_t line) {
  return "g" + std::to_string(line);
}

}  // namespace

SitePlan::SitePlan(const PublishSource& source) {
  SitePageNames names;
  AddTree(source);
  AddUnfiled(source);
  for (SiteModel& model : models_)
    model.Page = names.Add(model.Name);
  // Targets that start with "../" already lead to a group on the index. The others still hold a
  // model's name and can be resolved now that every page is named.
  for (SiteModel& model : models_)
    for (SiteLink& group : model.Groups)
      if (!group.Target.starts_with("../")) group.Target = LinkFromModelPage(group.Target);
  for (SiteTreeItem& item : tree_)
    if (const SiteModel* model = item.Link.empty() ? nullptr : Find(item.Link))
      item.Link = std::string(kSiteModelFolder) + "/" + PercentEncodePath(model->Page);
  std::vector<std::string> fileNames;
  for (const SiteModel& model : models_)
    fileNames.push_back(model.File->Name);
  // The names asked for are expected to be those just passed in, so cutting ".mod" gives a name
  // that Find knows; its result is used without a null test.
  users_ = ReadWhereUsed(fileNames, [&](const std::string& name) {
    return std::string(
        source.Library.Content(*Find(name.substr(0, name.size() - kExtensionLength))->File));
  });
}

// A tree entry names a model when the library packs a model file of its text; links to
// models hold the model's name until every page has its name.
void SitePlan::AddTree(const PublishSource& source) {
  std::vector<SiteLink> groups;
  for (std::size_t i = 0; i < source.Tree.size(); ++i) {
    const TreeLine& line = source.Tree[i];
    // Cuts the path back to the ancestors of this entry. After Boards (0), Top (1) and Counter4
    // (2), an entry of depth 1 keeps just Boards.
    groups.resize(static_cast<std::size_t>(line.Depth));
    const LibraryChunk* file = source.Library.FindFile(line.Text);
    if (file != nullptr && HasModelExtension(file->Name)) {
      const std::string name = file->Name.substr(0, file->Name.size() - kExtensionLength);
      // A model named several times is added once, with the groups of its first entry, but each
      // entry still gets its own line in the tree.
      if (Find(name) == nullptr) AddModel(*file, groups);
      tree_.push_back({line.Depth, name, name, {}});
      groups.push_back({name, name});  // for entries below a model entry
      continue;
    }
    tree_.push_back({line.Depth, line.Text, {}, GroupAnchor(i)});
    groups.push_back({line.Text, "../index.html#" + GroupAnchor(i)});
  }
}

void SitePlan::AddModel(const LibraryChunk& file, const std::vector<SiteLink>& groups) {
  SiteModel model;
  model.Name = file.Name.substr(0, file.Name.size() - kExtensionLength);
  model.File = &file;
  model.Groups = groups;
  model.GroupText = JoinGroups(groups);
  // Stores the index the model is about to get, so this must run before push_back. An index stays
  // valid when the vector grows, where a pointer would not.
  byKey_.emplace(FileNameKey(model.Name), models_.size());
  models_.push_back(std::move(model));
}

void SitePlan::AddUnfiled(const PublishSource& source) {
  const std::vector<SiteLink> groups = {{kOtherModels, "../index.html#others"}};
  bool any = false;
  for (const LibraryChunk& file : source.Library.Files) {
    if (!HasModelExtension(file.Name)) continue;
    const std::string name = file.Name.substr(0, file.Name.size() - kExtensionLength);
    if (Find(name) != nullptr) continue;
    // The heading is added with the first unfiled model, so a library without any shows no empty
    // group. Its id must match the anchor in groups above.
    if (!any) tree_.push_back({0, kOtherModels, {}, "others"});
    any = true;
    AddModel(file, groups);
    tree_.push_back({1, name, name, {}});
  }
}

const SiteModel* SitePlan::Find(std::string_view name) const {
  const auto found = byKey_.find(FileNameKey(name));
  return found == byKey_.end() ? nullptr : &models_[found->second];
}

std::string SitePlan::LinkFromModelPage(std::string_view name) const {
  const SiteModel* model = Find(name);
  return model == nullptr ? std::string() : PercentEncodePath(model->Page);
}

std::vector<std::string> SitePlan::Users(std::string_view model) const {
  std::vector<std::string> users;
  // A model that names itself is left out of its own users.
  for (const std::string& user : users_.Users(model))
    if (!SameFileName(user, model)) users.push_back(user);
  return users;
}

}  // namespace kalvaro
