#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/formats/where_used.h"
#include "publish/publish_source.h"
#include "publish/site/site_index_page.h"
#include "publish/site/site_model_page.h"

namespace kalvaro {

// One model of a site, known before any model is drawn.
struct SiteModel {
  std::string Name;  // the packed file's name without ".mod"
  const LibraryChunk* File = nullptr;
  std::string Page;              // its page's file name in the models folder
  std::vector<SiteLink> Groups;  // the groups above its first tree entry, linked from its page
  std::string GroupText;         // the same joined by " › ", for the search
};

// What a site holds and how its pages link, worked out from the library before the pages are
// made: every packed model, those of the tree first in tree order, then those only other
// models reach (filed under "Other models"), each with a page name of its own.
class SitePlan final {
 public:
  explicit SitePlan(const PublishSource& source);

  const std::vector<SiteModel>& Models() const { return models_; }
  // The tree the index shows, links relative to the index.
  const std::vector<SiteTreeItem>& Tree() const { return tree_; }
  // The model of that name (as file names compare), or nullptr.
  const SiteModel* Find(std::string_view name) const;
  // A model page's link to the page of the model of that name; empty when there is none.
  std::string LinkFromModelPage(std::string_view name) const;
  // The models whose used models list names model.
  std::vector<std::string> Users(std::string_view model) const;

  // The group of the models no tree entry names.
  static constexpr const char* kOtherModels = "Other models";

 private:
  void AddTree(const PublishSource& source);
  void AddModel(const LibraryChunk& file, const std::vector<SiteLink>& groups);
  void AddUnfiled(const PublishSource& source);

  std::vector<SiteModel> models_;
  std::vector<SiteTreeItem> tree_;
  std::unordered_map<std::string, std::size_t> byKey_;  // FileNameKey of the name
  WhereUsed users_;
};

// The folder of the model pages, below the index.
inline constexpr const char* kSiteModelFolder = "models";

}  // namespace kalvaro
