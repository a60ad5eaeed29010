#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kalvaro {

struct ModelRecord;

// The way down from the tree entry's model to the model on show.
struct VisitPath {
  QString Entry;                   // the tree entry's text, e.g. "Top.mod"
  std::vector<std::string> Steps;  // model names, the entry's model first
  // The depth in Steps of the model whose used models fill the tabs, and that model when it
  // is not the entry's (a page a sub-model was entered from by a double-click).
  std::size_t OwnerDepth = 0;
  std::shared_ptr<const ModelRecord> TabOwner;
};

}  // namespace kalvaro
