#pragma once

#include <QModelIndex>
#include <memory>
#include <string>
#include <vector>

namespace kalvaro {

struct ModelRecord;

// How the window's feature parts show what they point to: the window goes there the way a
// user would, so that the tree, the tabs, the caption and the history stay in step.
class ModelNavigator {
 public:
  // Selects the entry; a model entry's model shows as a click on the entry shows it.
  virtual void ShowEntry(const QModelIndex& entry) = 0;
  // A model file: by the first model entry that names it (letter case aside), else its page
  // alone as a sub-model. False when no entry names it and its page did not show.
  virtual bool ShowModelFile(const std::string& file) = 0;
  // A model the working folder does not hold (the old version of a compared library): its
  // page alone, under its own file name. False, told why, when the page does not read.
  virtual bool ShowOtherModel(std::shared_ptr<const ModelRecord> record,
                              const std::string& name) = 0;
  // Outlines components of the page on show; the first one is scrolled to the middle.
  virtual void MarkComponents(const std::vector<int>& components) = 0;

 protected:
  ~ModelNavigator() = default;
};

}  // namespace kalvaro
