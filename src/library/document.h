#pragma once

#include <QModelIndex>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "drawing/page_state.h"
#include "library/library_events.h"
#include "library/library_session.h"
#include "library/navigation_history.h"
#include "library/visit_path.h"
#include "library/window_caption.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

class NetLookup;
class UserPrompts;
class WorkingFolder;

// The one state the window shows: the open library (its session), the one set of view
// settings (kept by the session for the next save), the page on show, the records of the
// models on show, the way down to the model on show with the visits before and after it, and
// the caption that names what is on show. Views read it and ask it to change; it signals what
// changed, the session's own news included (it is the session's LibraryEvents).
//
// Two models can be on show at once: the tree's entry, whose block symbol and used-model tabs
// show, and the model whose page shows, which a tab or a double-click can change to one of the
// entry's sub-models.
class Document final : public LibraryEvents {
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
  // Where the session runs its long work; nullptr: in place. See LibrarySession.
  void SetTaskRunner(TaskRunner* runner) { session_.SetTaskRunner(runner); }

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
  // The nets of the page on show at its zoom, found when first asked for after the page
  // changed.
  const NetLookup& Nets() const;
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
  // The same for the tree's entry, named by its text: its record also becomes the entry's
  // model, and the way down starts again at it.
  bool ShowEntryModel(const QString& entry);
  // Shows a model the working folder does not hold (the old version of a library under
  // comparison), under its own file name; false, told why, when its page does not read.
  bool ShowOtherModel(std::shared_ptr<const ModelRecord> record, const std::string& name);

  // Where the user went: the way down to the model on show, with the tabs' owner.
  const VisitPath& Path() const { return path_; }
  void SetPath(VisitPath path);
  // The model whose block symbol and used models show: the tree entry's, or the page a
  // sub-model was entered from; nullptr when none is on show.
  const ModelRecord* PanelModel() const;
  // Back and forward over the visits. RememberView keeps the view of the current visit before
  // the user leaves it; NoteVisit makes the model on show the current visit.
  const NavigationHistory& History() const { return history_; }
  Visit CurrentVisit() const;
  void RememberView();
  void NoteVisit();
  // The visit before, after or at an index, now the current one; nothing when there is none.
  std::optional<Visit> GoBack();
  std::optional<Visit> GoForward();
  std::optional<Visit> GoToVisit(std::size_t index);

  // What the caption names, and its text with the library's file and modified flag.
  void SetCaption(WindowCaption caption);
  QString CaptionText() const;

 signals:
  void SettingsChanged();
  // Another page was read (not the same laid out again): what views keep of a page's
  // components goes. PageChanged follows.
  void PageReplaced();
  // The page on show was read, laid out again or emptied.
  void PageChanged();
  // Nothing of the library stays on show: the page, the way down and the history went.
  void PageEmptied();
  // The page was emptied because the file of the model on show left the library (a delete
  // and a Refresh or Save); PageEmptied came first.
  void ShownModelRemoved();
  // The way down or the history changed.
  void VisitChanged();
  // Another model's block symbol and used models are to show (or none: PanelModel is null).
  void PanelModelChanged();
  void CaptionChanged();

 private:
  std::shared_ptr<const ModelRecord> ReadModel(const std::string& stored);
  void FollowSettings(const ViewSettings& settings);
  void Forget();
  void ForgetRemovedModel();

  LibrarySession session_;
  TextMeasure measure_;
  Page page_;
  mutable std::unique_ptr<const NetLookup> nets_;
  std::string currentModelName_;
  std::string entryModelName_;
  std::string shownName_;
  std::shared_ptr<const ModelRecord> shown_;
  std::shared_ptr<const ModelRecord> entry_;
  VisitPath path_;
  NavigationHistory history_;
  WindowCaption caption_ = WindowCaption::Fixed(QStringLiteral("Model Show [ ]"));
};

}  // namespace kalvaro
