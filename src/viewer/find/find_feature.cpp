/*
 * Runs two searches with separate results: pageHits_ holds component indices of one page,
 * libraryHits_ holds places across the library. The find bar's signals lead to FindOnPage or
 * StepPageHit, and both end in ShowPageHit; the dock's signals lead to FindInLibrary and
 * ShowLibraryHit. Both ways finish by marking the component and moving the sheet's keyboard cursor
 * to it. Indices mean something only for the model they were found in, so the model's name is
 * compared before they are used again.
 */
#include "viewer/find/find_feature.h"

#include <QLineEdit>
#include <QMainWindow>

#include "library/document.h"
#include "model/files/file_names.h"
#include "model/symbols/component_search.h"
#include "viewer/find/find_bar.h"
#include "viewer/find/library_find_panel.h"
#include "viewer/navigation/model_navigator.h"
#include "viewer/sheet/component_speech.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"

namespace kalvaro {

FindFeature::FindFeature(Document& document, ModelNavigator& navigator, SheetView& sheet,
                         MarkOverlay& marks, FindBar& bar, QMainWindow& window)
    : document_(document), navigator_(navigator), sheet_(sheet), marks_(marks), bar_(bar) {
  libraryDock_ = new LibraryFindPanel(&window);
  window.addDockWidget(Qt::RightDockWidgetArea, libraryDock_);
  connect(&bar_, &FindBar::TextEdited, this, [this] { FindOnPage(); });
  connect(&bar_, &FindBar::NextRequested, this, [this] { StepPageHit(1); });
  connect(&bar_, &FindBar::PreviousRequested, this, [this] { StepPageHit(-1); });
  // The hits are kept when the bar closes; only the marks go, and the keys return to the sheet.
  connect(&bar_, &FindBar::Closed, this, [this] {
    marks_.Clear();
    sheet_.setFocus();
  });
  connect(&document_, &Document::LibraryOpened, this, &FindFeature::ForgetHits);
  connect(libraryDock_, &LibraryFindPanel::SearchRequested, this, &FindFeature::FindInLibrary);
  connect(libraryDock_, &LibraryFindPanel::HitChosen, this, &FindFeature::ShowLibraryHit);
}

// The dock's rows are positions in libraryHits_, so the list and the vector are emptied together.
void FindFeature::ForgetHits() {
  pageHits_.clear();
  pageHitsModel_.clear();
  pageHit_ = 0;
  bar_.ForgetCount();
  libraryHits_.clear();
  libraryDock_->SetHits({}, QString());
  marks_.Clear();
}

void FindFeature::OpenFindBar() {
  bar_.Open();
  // Text left from the last use is searched again, since the page may have changed while the bar
  // was hidden.
  if (!bar_.Text().isEmpty()) FindOnPage();
}

void FindFeature::OpenLibraryFind() {
  libraryDock_->Open();
}

// Typing goes to the first hit at once, as a browser's find does.
void FindFeature::FindOnPage() {
  pageHits_ = FindComponents(document_.CurrentPage().Data.Components,
                             SearchText(bar_.Text().toStdString()));
  pageHitsModel_ = document_.CurrentModelName();
  pageHit_ = 0;
  ShowPageHit();
}

void FindFeature::StepPageHit(int step) {
  // Another page came on show since the hits were found: they are found again.
  if (pageHitsModel_ != document_.CurrentModelName()) {
    FindOnPage();
    return;
  }
  // Also guards the remainder below, which is undefined for a count of zero.
  if (pageHits_.empty()) return;
  const int count = static_cast<int>(pageHits_.size());
  // Wraps at both ends. With 3 hits, stepping back from 0 gives -1 % 3 = -1, then -1 + 3 = 2, the
  // last hit; stepping on from 2 gives 3 % 3 = 0. Adding count is needed because % keeps the minus
  // sign in C++.
  pageHit_ = ((pageHit_ + step) % count + count) % count;
  ShowPageHit();
}

// The hit is also where the keyboard's cursor is now, so that Escape leaves the keys on it.
void FindFeature::ShowPageHit() {
  const int count = static_cast<int>(pageHits_.size());
  if (count == 0) {
    bar_.ShowCount(pageHit_, count);
    marks_.Clear();
    return;
  }
  const int hit = pageHits_[static_cast<std::size_t>(pageHit_)];
  bar_.ShowCount(pageHit_, count, SpokenComponent(hit));
  navigator_.MarkComponents({hit});
  sheet_.SetKeyboardCursor(hit);
}

QString FindFeature::SpokenComponent(int index) const {
  const Page& page = document_.CurrentPage();
  // An index outside the page gives an empty text, and ShowCount then speaks the count alone.
  if (index < 0 || static_cast<std::size_t>(index) >= page.Data.Components.size()) return {};
  const ComponentSpeech speech =
      SpeechOf(page.Data.Components[static_cast<std::size_t>(index)], page.Zoom);
  return speech.Name + QStringLiteral(", ") + speech.Description;
}

// A cancelled search leaves the hits listed before.
void FindFeature::FindInLibrary(const QString& text) {
  try {
    // When Find throws, the assignment never happens and the dock is not refilled, so its rows
    // still match libraryHits_.
    libraryHits_ = librarySearch_.Find(document_.Session(), SearchText(text.toStdString()));
  } catch (const TaskCancelled&) {
    return;
  }
  QStringList labels;
  for (const LibraryHit& hit : libraryHits_)
    labels << QString::fromStdString(hit.Label);
  QString note = text.isEmpty() ? QString()
                 : libraryHits_.empty()
                     ? tr("No match")
                     : tr("%n component(s) found", nullptr, static_cast<int>(labels.size()));
  // Only the first unreadable file is named: with three, the note gives the number 3 and one name.
  if (!librarySearch_.Unreadable().empty())
    note += tr("; %n model file(s) could not be read: ", nullptr,
               static_cast<int>(librarySearch_.Unreadable().size())) +
            QString::fromStdString(librarySearch_.Unreadable().front());
  libraryDock_->SetHits(labels, note);
}

void FindFeature::FindModelInLibrary(const QString& model) {
  OpenLibraryFind();
  libraryDock_->Field()->setText(model);
  // Setting the field's text does not start a search, as the dock searches on Enter, so it is
  // called directly.
  FindInLibrary(model);
}

// A hit of a tree entry's model shows it as a click on the entry does; a model only other
// models use shows its page alone.
void FindFeature::ShowLibraryHit(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= libraryHits_.size()) return;
  // A copy, so the hit stays valid even if libraryHits_ changes while the page is brought on show.
  const LibraryHit hit = libraryHits_[static_cast<std::size_t>(row)];
  const QModelIndex entry = document_.Session().Tree().FindText(QString::fromStdString(hit.Entry));
  if (!hit.Entry.empty() && ModelTree::IsModelEntry(entry)) {
    navigator_.ShowEntry(entry);
  } else if (!navigator_.ShowModelFile(hit.ModelFile)) {
    return;
  }
  // hit.Component is an index into hit.ModelFile's components. If another model is on show after
  // all, the same index would mark an unrelated component, so nothing is marked.
  if (!SameFileName(document_.CurrentModelName(), hit.ModelFile)) return;
  navigator_.MarkComponents({hit.Component});
  sheet_.SetKeyboardCursor(hit.Component);
  libraryDock_->TellShown(
      tr("%1 of %2: %3").arg(row + 1).arg(libraryHits_.size()).arg(SpokenComponent(hit.Component)));
}

}  // namespace kalvaro
