#include "library/document.h"

#include <QFileInfo>
#include <utility>

#include "drawing/page_layout.h"
#include "drawing/page_reader.h"
#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "model/nets/net_lookup.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

constexpr const char* kMissingModel = "This model not exist  you must imported to list models";

std::unique_ptr<WorkingFolder> FolderOrFresh(std::unique_ptr<WorkingFolder> folder) {
  return folder ? std::move(folder) : std::make_unique<WorkingFolder>();
}

}  // namespace

Document::Document(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder, TextMeasure measure,
                   QObject* parent)
    : LibraryEvents(parent),
      session_(prompts, FolderOrFresh(std::move(folder))),
      measure_(std::move(measure)) {
  session_.SetEvents(this);
  // The document follows first, so that the views find the page and the names as they are now.
  connect(this, &LibraryEvents::SettingsReplaced, this, &Document::FollowSettings);
  connect(this, &LibraryEvents::TreeReplaced, this, &Document::Forget);
  connect(this, &LibraryEvents::PageCleared, this, &Document::Forget);
  connect(this, &LibraryEvents::ModelFilesRemoved, this, &Document::ForgetRemovedModel);
  connect(this, &Document::PageChanged, this, [this] { nets_.reset(); });
  connect(this, &Document::PageEmptied, this, [this] { nets_.reset(); });
}

Document::~Document() {
  session_.SetEvents(nullptr);
}

void Document::ChangeSettings(const ViewSettings& settings) {
  session_.SetSettings(settings);
  emit SettingsChanged();
}

void Document::EditSettings(const ViewSettings& settings, const std::string& text) {
  session_.EditSettings(settings, text);
  emit SettingsChanged();
}

void Document::SetPage(Page page) {
  page_ = std::move(page);
  emit PageReplaced();
  emit PageChanged();
}

// A page laid out again at the zoom it had keeps its geometry, so only another zoom makes the
// nets found before stale.
const NetLookup& Document::Nets() const {
  if (!nets_ || nets_->Zoom() != page_.Zoom)
    nets_ = std::make_unique<const NetLookup>(page_.Data.Components, page_.Data.Wires, page_.Zoom);
  return *nets_;
}

void Document::SetScroll(std::int32_t x, std::int32_t y) {
  page_.State.ScrollX = x;
  page_.State.ScrollY = y;
}

// A step that cannot be laid out leaves the page and the zoom as they were.
bool Document::StepZoom(bool in) {
  ViewSettings settings = session_.Settings();
  try {
    if (in) {
      ZoomIn(page_, settings.Zoom, measure_);
    } else if (!ZoomOut(page_, settings.Zoom, measure_)) {
      return false;
    }
  } catch (const Error& error) {
    qWarning("%s", error.what());
    return false;
  }
  session_.SetSettings(settings);
  emit PageChanged();
  emit SettingsChanged();
  return true;
}

bool Document::ZoomTo(std::int32_t zoom) {
  ViewSettings settings = session_.Settings();
  if (zoom < kZoomBase || zoom % kZoomBase != 0 || zoom == settings.Zoom) return false;
  try {
    LayoutPage(page_, settings.Zoom, zoom, measure_);
  } catch (const Error& error) {
    qWarning("%s", error.what());
    return false;
  }
  settings.Zoom = zoom;
  session_.SetSettings(settings);
  emit PageChanged();
  emit SettingsChanged();
  return true;
}

std::shared_ptr<const ModelRecord> Document::ReadModel(const std::string& stored) {
  return std::make_shared<const ModelRecord>(
      ReadModelRecord(session_.ReadStoredFile(stored), session_.ShownName(stored)));
}

// The page is read into a fresh page first, so a damaged model leaves the page on show.
bool Document::ShowModel(const std::string& name) {
  currentModelName_ = name;
  const std::optional<std::string> stored = session_.Folder().FindFile(name);
  if (!stored) {
    Prompts().Notify(kMissingModel);
    return false;
  }
  try {
    std::shared_ptr<const ModelRecord> record = ReadModel(*stored);
    Page fresh = ReadModelPage(*record, session_.Settings().Zoom, measure_);
    page_ = std::move(fresh);
    shown_ = std::move(record);
    shownName_ = *stored;
  } catch (const Error& error) {
    Prompts().ShowError(error.what());
    return false;
  }
  emit PageReplaced();
  emit PageChanged();
  return true;
}

bool Document::ShowOtherModel(std::shared_ptr<const ModelRecord> record, const std::string& name) {
  try {
    Page fresh = ReadModelPage(*record, session_.Settings().Zoom, measure_);
    page_ = std::move(fresh);
  } catch (const Error& error) {
    Prompts().ShowError(error.what());
    return false;
  }
  currentModelName_ = name;
  shown_ = std::move(record);
  shownName_.clear();
  emit PageReplaced();
  emit PageChanged();
  return true;
}

bool Document::ShowEntryModel(const QString& entry) {
  if (!ShowModel(entry.toStdString())) return false;
  entry_ = shown_;
  entryModelName_ = currentModelName_;
  path_ = VisitPath{entry, {QFileInfo(entry).completeBaseName().toStdString()}, 0, nullptr};
  emit VisitChanged();
  emit PanelModelChanged();
  return true;
}

// Another owner of the tabs, or none, is another block symbol and other tabs.
void Document::SetPath(VisitPath path) {
  const bool otherOwner = path.TabOwner != path_.TabOwner;
  path_ = std::move(path);
  emit VisitChanged();
  if (otherOwner) emit PanelModelChanged();
}

const ModelRecord* Document::PanelModel() const {
  return path_.TabOwner ? path_.TabOwner.get() : entry_.get();
}

Visit Document::CurrentVisit() const {
  return Visit{path_.Entry.toStdString(), path_.Steps, Settings().Zoom, page_.State.ScrollX,
               page_.State.ScrollY};
}

void Document::RememberView() {
  history_.Remember(Settings().Zoom, page_.State.ScrollX, page_.State.ScrollY);
}

void Document::NoteVisit() {
  if (!path_.Steps.empty()) history_.Arrive(CurrentVisit());
  emit VisitChanged();
}

std::optional<Visit> Document::GoBack() {
  return history_.Back();
}

std::optional<Visit> Document::GoForward() {
  return history_.Forward();
}

std::optional<Visit> Document::GoToVisit(std::size_t index) {
  return history_.GoTo(index);
}

void Document::SetCaption(WindowCaption caption) {
  caption_ = std::move(caption);
  emit CaptionChanged();
}

QString Document::CaptionText() const {
  return caption_.Text(QString::fromStdString(session_.LibraryPath()), session_.Modified());
}

// The page on show was laid out at the old zoom: it follows the library's zoom at once.
void Document::FollowSettings(const ViewSettings& settings) {
  if (page_.Zoom != settings.Zoom && settings.Zoom > 0) {
    try {
      LayoutPage(page_, page_.Zoom, settings.Zoom, measure_);
    } catch (const Error& error) {
      Prompts().ShowError(error.what());
    }
  }
}

// Nothing of another library stays on show: its page, its records and their names, the way
// down to them and the visits.
void Document::Forget() {
  page_.Data = PageData{};
  currentModelName_.clear();
  entryModelName_.clear();
  shown_.reset();
  shownName_.clear();
  entry_.reset();
  path_ = VisitPath{};
  history_.Clear();
  caption_ = WindowCaption::Fixed(QStringLiteral("Model Show []"));
  emit PageEmptied();
  emit VisitChanged();
  emit PanelModelChanged();
  emit CaptionChanged();
}

// A model on show whose file went is no longer part of the library. The library stays open
// and named, with its flag.
void Document::ForgetRemovedModel() {
  const WorkingFolder& folder = session_.Folder();
  const auto gone = [&folder](const std::string& name) {
    return !name.empty() && !folder.FindFile(name);
  };
  if (!gone(currentModelName_) && !gone(entryModelName_)) return;
  Forget();
  emit ShownModelRemoved();
  SetCaption(WindowCaption::Library());
}

}  // namespace kalvaro
