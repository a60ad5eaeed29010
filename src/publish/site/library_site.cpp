#include "publish/site/library_site.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "drawing/text_measure.h"
#include "model/text/utf8_path.h"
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

unsigned ThreadCount(unsigned asked, std::size_t models) {
  unsigned threads = asked != 0 ? asked : std::max(1U, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(models, 1)));
}

// The model pages, drawn by several threads that each take the next model not yet taken.
// The first failure to write stops them all and is thrown again once they have stopped.
class PageWriters final {
 public:
  PageWriters(const PublishSource& source, const SitePlan& plan, const SiteFolder& folder,
              ExportProgress& progress)
      : source_(source),
        plan_(plan),
        folder_(folder),
        progress_(progress),
        measure_(MakeTextMeasure(kPageDpi)),
        index_(plan.Models().size()) {}

  void Run(unsigned threads) {
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i)
      workers.emplace_back([this] { Work(); });
    for (std::thread& worker : workers)
      worker.join();
    if (failure_) std::rethrow_exception(failure_);
  }

  std::vector<std::string>& Index() { return index_; }
  std::vector<std::string>& Faults() { return faults_; }
  bool Stopped() const { return stop_; }

 private:
  void Work() {
    const std::vector<SiteModel>& models = plan_.Models();
    while (!stop_) {
      if (progress_.Cancelled()) {
        stop_ = true;
        return;
      }
      const std::size_t i = next_++;
      if (i >= models.size()) return;
      try {
        WritePage(models[i], index_[i]);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        stop_ = true;
        return;
      }
      progress_.Step(++done_, models.size(), models[i].File->Name);
    }
  }

  void WritePage(const SiteModel& model, std::string& index) {
    SiteModelContent content = MakeSiteModel(source_, plan_, model, measure_);
    folder_.Write(std::string(kSiteModelFolder) + "/" + model.Page, content.Html);
    index = std::move(content.IndexJson);
    if (content.Fault) {
      const std::lock_guard lock(mutex_);
      faults_.push_back(std::move(*content.Fault));
    }
  }

  const PublishSource& source_;
  const SitePlan& plan_;
  const SiteFolder& folder_;
  ExportProgress& progress_;
  const TextMeasure measure_;
  std::vector<std::string> index_;  // each model's part, written by its thread only
  std::vector<std::string> faults_;
  std::atomic<std::size_t> next_ = 0;
  std::atomic<std::size_t> done_ = 0;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::exception_ptr failure_;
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

SiteReport WriteLibrarySite(const PublishSource& source, const std::string& folder,
                            ExportProgress& progress, unsigned threads) {
  SiteFolder site(PathFromUtf8(folder));
  const SitePlan plan(source);
  site.MakeFolder(kSiteModelFolder);
  PageWriters writers(source, plan, site, progress);
  writers.Run(ThreadCount(threads, plan.Models().size()));
  SiteReport report;
  if (writers.Stopped() || progress.Cancelled()) {
    report.Cancelled = true;
    return report;
  }
  WriteIndex(source, plan, site, writers.Index());
  site.Commit();
  report.Pages = plan.Models().size();
  report.Faults = std::move(writers.Faults());
  std::sort(report.Faults.begin(), report.Faults.end());
  return report;
}

}  // namespace kalvaro
