/*
 * Writes a library site into a hidden folder and puts it in place at the end. WriteLibrarySite
 * plans the site, has PageWriters write the model pages on several threads, writes the index files
 * from the search parts those pages gave, and commits. Each model's part goes into that model's
 * own slot without a lock, while faults go to one shared list under a mutex. The search index
 * needs the parts of all models, so it comes after the parallel run.
 */
#include "publish/site/library_site.h"

#include <algorithm>
#include <mutex>

#include "drawing/text_measure.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "model/work/parallel_for.h"
#include "publish/site/site_assets.h"
#include "publish/site/site_folder.h"
#include "publish/site/site_index_page.h"
#include "publish/site/site_model_content.h"
#include "publish/site/site_plan.h"
#include "publish/site/site_search_index.h"

namespace kalvaro {
namespace {

// Pages are drawn at the resolution their SVG states, so texts keep their screen size.
constexpr int kPageDpi = 96;

// The model pages, drawn by several threads. A fault of a model is told on its page and
// listed; a failure to write stops them all.
class PageWriters final {
 public:
  // One slot per model exists before a thread starts, so no thread resizes the vector while
  // another writes to it.
  PageWriters(const PublishSource& source, const SitePlan& plan, const SiteFolder& folder)
      : source_(source),
        plan_(plan),
        folder_(folder),
        measure_(MakeTextMeasure(kPageDpi)),
        index_(plan.Models().size()) {}

  void Run(unsigned threads, TaskProgress& progress) {
    const std::vector<SiteModel>& models = plan_.Models();
    ParallelFor(models.size(), threads, progress, [this, &models]() -> ParallelBody {
      return [this, &models](std::size_t i) {
        WritePage(models[i], index_[i]);
        return models[i].File->Name;
      };
    });
  }

  std::vector<std::string>& Index() { return index_; }
  std::vector<std::string>& Faults() { return faults_; }

 private:
  void WritePage(const SiteModel& model, std::string& index) {
    SiteModelContent content = MakeSiteModel(source_, plan_, model, measure_);
    folder_.Write(std::string(kSiteModelFolder) + "/" + model.Page, content.Html);
    index = std::move(content.IndexJson);
    if (content.Fault) {
      // Threads share this list, and appending may move its elements, so one thread at a time may
      // add.
      const std::lock_guard lock(mutex_);
      faults_.push_back(std::move(*content.Fault));
    }
  }

  const PublishSource& source_;
  const SitePlan& plan_;
  const SiteFolder& folder_;
  const TextMeasure measure_;
  std::vector<std::string> index_;  // each model's part, written by its thread only
  std::vector<std::string> faults_;
  std::mutex mutex_;
};

void WriteIndex(const PublishSource& source, const SitePlan& plan, const SiteFolder& folder,
                const std::vector<std::string>& models) {
  folder.Write("index.html", IndexPageHtml(source.Title, plan.Models().size(), plan.Tree()));
  folder.Write("site.css", SiteStyleSheet());
  folder.Write("site.js", SiteScript());
  const std::string json = SearchIndexJson(source.Title, models);
  folder.Write("search-index.json", json);
  folder.Write("search-index.js", SearchIndexScript(json));
}

}  // namespace

ExportResult WriteLibrarySite(const PublishSource& source, const std::string& folder,
                              TaskProgress& progress, unsigned threads) {
  // Declared before writers, which keeps a reference to it; when a later step throws, its
  // destructor removes the hidden folder.
  SiteFolder site(PathFromUtf8(folder));
  const SitePlan plan(source);
  // Write needs the folder of a page to exist, so this one is made before the threads start.
  site.MakeFolder(kSiteModelFolder);
  PageWriters writers(source, plan, site);
  ExportResult result;
  result.Models = plan.Models().size();
  try {
    writers.Run(threads, progress);
  } catch (const TaskCancelled&) {
    result.Cancelled = true;  // the hidden folder goes with site
    return result;
  }
  WriteIndex(source, plan, site, writers.Index());
  site.Commit();
  result.Written = {folder};
  result.Pages = plan.Models().size();
  result.Faults = std::move(writers.Faults());
  // Threads add faults in the order they finish; sorting makes the list independent of that order.
  std::sort(result.Faults.begin(), result.Faults.end());
  return result;
}

}  // namespace kalvaro
