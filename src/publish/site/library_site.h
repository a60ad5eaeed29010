#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/work/task_progress.h"
#include "publish/export_result.h"
#include "publish/publish_source.h"

namespace kalvaro {

// Writes a static site of a library into folder: index.html (the tree and a search over
// models, components, value texts and ports), one page per model in models/ (its page
// drawing with links to its sub-models, block symbol, ports, structure by gates, used models
// and users), site.css, site.js, and the search index as search-index.json and
// search-index.js. It reads from the file system as it is, with no server and nothing from
// the network.
//
// The site is written into a fresh hidden folder beside folder and put in its place at the
// end (see SiteFolder): a cancel or a fault leaves folder as it was. folder must be new,
// empty, or a site of an earlier export. Models are drawn on threads threads (0: one per
// core); a QGuiApplication must live in the calling thread. FileError when the site cannot
// be written; a model that cannot be read or drawn gets a page saying so and is listed.
// Written names folder once the site stands there; Pages counts its model pages.
ExportResult WriteLibrarySite(const PublishSource& source, const std::string& folder,
                              TaskProgress& progress, unsigned threads = 0);

}  // namespace kalvaro
