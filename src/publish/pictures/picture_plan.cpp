/*
 * Works out which packed files get pictures and below which paths, without touching the disk. Plan
 * walks the tree first, mirroring its groups as Folder objects, then adds the model files the walk
 * did not reach, so the two steps cannot be swapped. Both go through AddPlace, which keeps one
 * ModelPictures per file however many places it has.
 */
#include "publish/pictures/picture_plan.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "model/files/file_names.h"
#include "publish/safe_file_names.h"

namespace kalvaro {
namespace {

// A folder of the export: its path below the export folder and the names handed out in it.
struct Folder {
  std::string Path;  // "" for the export folder itself
  // Subfolders and pictures share these names: after a group "Mux2.png", a model Mux2 with the
  // ending ".png" becomes "Mux2 (2)".
  FolderNames Names;

  std::string Child(const std::string& name) const {
    return Path.empty() ? name : Path + "/" + name;
  }
};

std::string ModelStem(const std::string& text) {
  return HasModelExtension(text) ? text.substr(0, text.size() - 4) : text;
}

class Planner {
 public:
  Planner(const PublishSource& source, const std::vector<std::string>& endings)
      : source_(source), endings_(endings) {}

  std::vector<ModelPictures> Plan() {
    folders_.push_back(std::make_unique<Folder>());
    WalkTree();
    AddModelsNotInTree();
    return std::move(pictures_);
  }

 private:
  // An entry at depth d sits in the folder its nearest shallower entry opened.
  void WalkTree() {
    const std::vector<TreeLine>& tree = source_.Tree;
    std::vector<Folder*> open{folders_.front().get()};
    for (std::size_t i = 0; i < tree.size(); ++i) {
      const TreeLine& line = tree[i];
      // open[d] is the folder for entries of depth d, and the cut closes deeper ones: after Gates
      // (0) and Mux2.mod (1), an entry at 0 is back in the export folder. Depths must start at 0
      // and rise by at most one a line, so that this does not lengthen the list.
      open.resize(static_cast<std::size_t>(line.Depth) + 1);
      Folder& folder = *open.back();
      const LibraryChunk* file = source_.Library.FindFile(line.Text);
      if (file != nullptr) AddPlace(folder, *file, line.Text);
      const bool hasChildren = i + 1 < tree.size() && tree[i + 1].Depth > line.Depth;
      if (file == nullptr || hasChildren)
        open.push_back(OpenFolder(folder, file != nullptr ? ModelStem(line.Text) : line.Text));
    }
  }

  void AddModelsNotInTree() {
    const std::vector<LibraryChunk>& files = source_.Library.Files;
    Folder* folder = nullptr;
    for (std::size_t k = 0; k < files.size(); ++k) {
      if (jobOfFile_.contains(k) || !HasModelExtension(files[k].Name)) continue;
      // Settled at the first such file, while jobOfFile_ still tells whether the tree placed any
      // model; AddPlace adds to it from here on.
      if (folder == nullptr)
        folder = jobOfFile_.empty() ? folders_.front().get()
                                    : OpenFolder(*folders_.front(), kNotInTreeFolder);
      AddPlace(*folder, files[k], files[k].Name);
    }
  }

  Folder* OpenFolder(Folder& parent, const std::string& text) {
    auto folder = std::make_unique<Folder>();
    folder->Path = parent.Child(parent.Names.Take(text, {""}));
    folders_.push_back(std::move(folder));
    return folders_.back().get();
  }

  // A model filed twice in one folder is written there once.
  void AddPlace(Folder& folder, const LibraryChunk& file, const std::string& text) {
    // The index comes from the address, so file must be an element of Files, not a copy.
    const std::size_t k = static_cast<std::size_t>(&file - source_.Library.Files.data());
    if (!placed_.insert({&folder, k}).second) return;
    auto [job, added] = jobOfFile_.try_emplace(k, pictures_.size());
    if (added) pictures_.push_back({k, {}});
    pictures_[job->second].Places.push_back(
        folder.Child(folder.Names.Take(ModelStem(text), endings_)));
  }

  const PublishSource& source_;
  const std::vector<std::string>& endings_;
  // Held by pointer, as open and placed_ keep Folder addresses that must stay valid while this
  // vector grows.
  std::vector<std::unique_ptr<Folder>> folders_;
  std::map<std::size_t, std::size_t> jobOfFile_;
  std::set<std::pair<const Folder*, std::size_t>> placed_;
  std::vector<ModelPictures> pictures_;
};

}  // namespace

std::vector<ModelPictures> PlanPictures(const PublishSource& source,
                                        const std::vector<std::string>& endings) {
  return Planner(source, endings).Plan();
}

}  // namespace kalvaro
