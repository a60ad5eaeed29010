#pragma once

#include <string>
#include <vector>

#include "model/formats/model_file.h"
#include "publish/site/site_drawing.h"

namespace kalvaro {

// The search index of a site, one JSON object:
//   {"library": title, "models": [model, ...]}
// and each model
//   {"name": "Top", "page": "models/Top.html", "group": "Boards › Top",
//    "ports": [[name, kind], ...],
//    "components": [[index, label, symbol, kind, [value text, ...]], ...]}
// where index is the component's place on the page (its box has the id "c" + index).
// The same object is written as search-index.json for other programs and, assigned to
// window.kalvaroSearchIndex, as search-index.js for the index page: a page opened from the
// file system may load a script beside it but not fetch a file.

// One model's object.
std::string ModelIndexJson(const std::string& name, const std::string& page,
                           const std::string& group, const std::vector<Port>& ports,
                           const std::vector<SiteComponent>& components);

// The whole index from the models' objects.
std::string SearchIndexJson(const std::string& title, const std::vector<std::string>& models);
std::string SearchIndexScript(const std::string& json);

}  // namespace kalvaro
