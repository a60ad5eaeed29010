#pragma once

#include <QModelIndex>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "drawing/page_state.h"
#include "library/library_observer.h"
#include "library/library_session.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

class UserPrompts;
class WorkingFolder;

// The one state the window shows: the open library (its session), the one set of view
// settings (kept by the session for the next save), the page on show and the records of the
// models on show. Views read it and ask it to change; it signals what changed.
//
// Two models can be on show at once: the tree's entry, whose block symbol and used-model tabs
// show, and the model whose page shows, which a tab or a double-click can change to one of the
// entry's sub-models.
class Document final : public QObject, private LibraryObserver {
  Q_OBJECT

 public:
  // prompts must outlive the document. folder: the working folder to use; nullptr makes a
  // fresh one under the system temp folder. measure: how the page's texts are measured.
  Document(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder, TextMeasure measure,
           QObject* parent = nullptr);
  ~Document() override;

  LibrarySession& Session() { return session_; }
  const LibrarySession& Session() const { return session_; }
  UserPrompts& Prompts() { return session_.Prompts(); }
  const TextMeasure& Measure() const { return measure_; }

  const ViewSettings& Settings() const { return session_.Settings(); }
  // A view command's change that does not mark the library modified.
  void ChangeSettings(const ViewSettings& settings);
  // One that does: an edit undo can take back, named text in the menus.
  void EditSettings(const ViewSettings& settings, const std::string& text);

  const Page& CurrentPage() const { return page_; }
  // Shows a page read elsewhere (a page text given whole) with no model behind it.
  void SetPage(Page page);
  // Painting writes each component's indicator states and colours into its elements.
  Page& PageToPaint() { return page_; }
  // The view's scroll offsets, in sheet pixels.
  void SetScroll(std::int32_t x, std::int32_t y);
  // One zoom step: the page is laid out again and the zoom setting follows. False when
  // nothing changed (zoom out at the smallest zoom, or a page that cannot be laid out).
  bool StepZoom(bool in);
  // A jump to any zoom step (a multiple of 5, 5 or more), as StepZoom makes one step. False
  // when nothing changed (the zoom on show, another value, or a page that cannot be laid out).
  bool ZoomTo(std::int32_t zoom);

  // The model file the page was last asked to show, as the working folder names it; empty
  // until a model was shown and after the library changed under it (New, Open, or a save
  // that deleted its file). It keeps naming a missing file after the missing-model notice.
  const std::string& CurrentModelName() const { return currentModelName_; }
  // The model whose page is on show, and the tree entry's model; nullptr before any.
  const ModelRecord* ShownModel() const { return shown_.get(); }
  const ModelRecord* EntryModel() const { return entry_.get(); }
  // ShownModel, for views that keep showing its symbol while other pages come and go.
  std::shared_ptr<const ModelRecord> ShownRecord() const { return shown_; }
  // The working folder's name of ShownModel's file (its record names it for messages).
  const std::string& ShownModelFileName() const { return shownName_; }

  // Reads a model of the working folder once and shows its page. A missing file gets the
  // missing-model notice, a damaged one a message naming the file; then the page on show
  // stays and false comes back.
  bool ShowModel(const std::string& name);
  // The same for the tree's entry: its record also becomes the entry's model.
  bool ShowEntryModel(const std::string& name);
  // Shows a model the working folder does not hold (the old version of a library under
  // comparison), under its own file name; false, told why, when its page does not read.
  bool ShowOtherModel(std::shared_ptr<const ModelRecord> record, const std::string& name);

 signals:
  // An open brought other settings: menus, zoom box and panels follow them.
  void SettingsLoaded();
  void SettingsChanged();
  // The page on show was read, laid out again or emptied.
  void PageChanged();
  // What the session tells about its tree and file; see LibraryObserver.
  void TreeReset();
  void EntrySelected(const QModelIndex& entry);
  void EntryShown(const QModelIndex& entry);
  void EntryExpanded(const QModelIndex& entry);
  void PageEmptied();
  // The page was emptied because the file of the model on show left the library (a delete
  // and a Refresh or Save); PageEmptied came first.
  void ShownModelRemoved();
  void ModifiedFlagChanged(bool modified);
  // What undo and redo would do changed.
  void HistoryChanged();
  void Opened();
  void PathChanged();

 private:
  std::shared_ptr<const ModelRecord> ReadModel(const std::string& stored);
  void Forget();

  // LibraryObserver.
  void SettingsReplaced(const ViewSettings& settings) override;
  void TreeReplaced() override;
  void TreeRestored(const QModelIndex& entry) override;
  void SelectEntry(const QModelIndex& entry) override;
  void ShowModelEntry(const QModelIndex& entry) override;
  void ExpandEntry(const QModelIndex& entry) override;
  void PageCleared() override;
  void ModelFilesRemoved() override;
  void ModifiedChanged(bool modified) override;
  void EditsChanged() override;
  void LibraryOpened() override;
  void LibraryPathChanged(const std::string& path) override;

  LibrarySession session_;
  TextMeasure measure_;
  Page page_;
  std::string currentModelName_;
  std::string entryModelName_;
  std::string shownName_;
  std::shared_ptr<const ModelRecord> shown_;
  std::shared_ptr<const ModelRecord> entry_;
};

}  // namespace kalvaro
