#pragma once

#include <optional>
#include <string>

#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"
#include "publish/publish_source.h"
#include "publish/site/site_plan.h"

namespace kalvaro {

// One model made into its page and its part of the search index.
struct SiteModelContent {
  std::string Html;
  std::string IndexJson;
  std::optional<std::string> Fault;  // what could not be shown, naming the file
};

// Reads, draws and describes one model of the plan. A model that cannot be read, or whose
// page or block symbol cannot be drawn, still gets its page, which says why; the fault is
// given back too. Safe to call for different models from several threads at once.
SiteModelContent MakeSiteModel(const PublishSource& source, const SitePlan& plan,
                               const SiteModel& model, const TextMeasure& measure);

}  // namespace kalvaro
