#include "library/document.h"

#include <utility>

#include "drawing/page_layout.h"
#include "drawing/page_reader.h"
#include "library/user_prompts.h"
#include "library/working_folder.h"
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
    : QObject(parent),
      session_(prompts, FolderOrFresh(std::move(folder))),
      measure_(std::move(measure)) {
  session_.SetObserver(this);
}

Document::~Document() {
  session_.SetObserver(nullptr);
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
  emit PageChanged();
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
  emit PageChanged();
  return true;
}

bool Document::ShowEntryModel(const std::string& name) {
  if (!ShowModel(name)) return false;
  entry_ = shown_;
  entryModelName_ = name;
  return true;
}

// The page on show was laid out at the old zoom: it follows the library's zoom at once.
void Document::SettingsReplaced(const ViewSettings& settings) {
  if (page_.Zoom != settings.Zoom && settings.Zoom > 0) {
    try {
      LayoutPage(page_, page_.Zoom, settings.Zoom, measure_);
    } catch (const Error& error) {
      Prompts().ShowError(error.what());
    }
  }
  emit SettingsLoaded();
}

void Document::TreeReplaced() {
  Forget();
  emit TreeReset();
}

void Document::TreeRestored(const QModelIndex& entry) {
  emit TreeReset();
  if (entry.isValid()) emit EntrySelected(entry);
}

void Document::SelectEntry(const QModelIndex& entry) {
  emit EntrySelected(entry);
}

void Document::ShowModelEntry(const QModelIndex& entry) {
  emit EntryShown(entry);
}

void Document::ExpandEntry(const QModelIndex& entry) {
  emit EntryExpanded(entry);
}

// Nothing of another library stays on show: its page, its records and their names go.
void Document::Forget() {
  page_.Data = PageData{};
  currentModelName_.clear();
  entryModelName_.clear();
  shown_.reset();
  shownName_.clear();
  entry_.reset();
  emit PageEmptied();
}

void Document::PageCleared() {
  Forget();
}

// A model on show whose file went is no longer part of the library.
void Document::ModelFilesRemoved() {
  const WorkingFolder& folder = session_.Folder();
  const auto gone = [&folder](const std::string& name) {
    return !name.empty() && !folder.FindFile(name);
  };
  if (!gone(currentModelName_) && !gone(entryModelName_)) return;
  Forget();
  emit ShownModelRemoved();
}

void Document::ModifiedChanged(bool modified) {
  emit ModifiedFlagChanged(modified);
}

void Document::LibraryOpened() {
  emit Opened();
}

void Document::EditsChanged() {
  emit HistoryChanged();
}

void Document::LibraryPathChanged(const std::string& /*path*/) {
  emit PathChanged();
}

}  // namespace kalvaro
