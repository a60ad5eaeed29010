/*
 * Carries a comparison from the choice of the other library to a marked component on the sheet.
 * CompareWithLibraryFile stores the comparison and fills the dock, whose signals lead back to
 * ShowComparedModel, which brings a page on show and starts the review, and to
 * ShowComparedDifference, which picks a place on that page. The stored file and index have meaning
 * only while comparison_ is set, and the index counts within that one file's differences.
 */
#include "viewer/compare/compare_feature.h"

#include <QMainWindow>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "library/document.h"
#include "library/library_comparison.h"
#include "model/compare/page_review.h"
#include "model/text/errors.h"
#include "viewer/compare/compare_panel.h"
#include "viewer/compare/review_overlay.h"
#include "viewer/navigation/model_navigator.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"

namespace kalvaro {

CompareFeature::CompareFeature(Document& document, ModelNavigator& navigator, SheetView& sheet,
                               MarkOverlay& marks, QMainWindow& window)
    : document_(document), navigator_(navigator), sheet_(sheet), marks_(marks) {
  // The window and the sheet own the dock and the overlay as their Qt parents, so the destructor
  // deletes neither.
  dock_ = new ComparePanel(&window);
  window.addDockWidget(Qt::RightDockWidgetArea, dock_);
  review_ = new ReviewOverlay(document_, &sheet_);
  connect(dock_, &ComparePanel::ModelChosen, this,
          [this](const QString& file) { ShowComparedModel(file.toStdString()); });
  connect(dock_, &ComparePanel::DifferenceChosen, this, [this](const QString& file, int index) {
    ShowComparedDifference(file.toStdString(), index);
  });
  connect(dock_, &ComparePanel::ModeChanged, review_, &ReviewOverlay::SetMode);
  connect(&document_, &Document::LibraryOpened, this, &CompareFeature::EndComparison);
  // Marks still on show move to where the chosen view draws the component.
  connect(dock_, &ComparePanel::ModeChanged, this, [this] {
    if (!marks_.Marks().empty()) MarkComparedDifference();
  });
}

// Defined here because the header only declares LibraryComparison, and unique_ptr needs the whole
// type to delete it.
CompareFeature::~CompareFeature() = default;

void CompareFeature::EndComparison() {
  comparison_.reset();
  comparedFile_.clear();
  comparedDifference_ = -1;
  review_->Stop();
  dock_->Clear();
}

void CompareFeature::CompareWithLibrary() {
  const std::optional<std::string> path =
      document_.Prompts().ChooseOpenFile(LibrarySession::kLibraryFilter);
  if (path) CompareWithLibraryFile(*path);
}

void CompareFeature::CompareWithLibraryFile(const std::string& path) {
  try {
    // The namespace is spelled out because the member function of the same name hides the free
    // one. A throw comes before the assignment, so the former comparison and its dock stay as they
    // were.
    comparison_ =
        std::make_unique<LibraryComparison>(kalvaro::CompareWithLibrary(document_.Session(), path));
  } catch (const Error& error) {
    document_.Prompts().ShowError(error.what());
    return;
  }
  // comparedFile_ may still name a model of the former comparison; with the review stopped,
  // ShowComparedDifference finds it inactive and loads the page again.
  review_->Stop();
  dock_->Show(tr("%1 (old) against the open library (new)").arg(QString::fromStdString(path)),
              comparison_->Diff);
}

bool CompareFeature::ShowComparedModel(const std::string& file) {
  if (!comparison_) return false;
  // An index chosen in another model must not be applied to this one when the view is switched.
  comparedDifference_ = -1;
  const LibraryChunk* before = comparison_->Other.FindFile(file);
  if (comparison_->Open.FindFile(file) == nullptr)
    return before != nullptr && ShowRemovedModel(file, *before);
  if (!navigator_.ShowModelFile(file)) return false;
  const ModelRecord* now = document_.ShownModel();
  if (now == nullptr) {
    review_->Stop();
    return true;
  }
  try {
    if (before == nullptr) {
      review_->Start(document_.CurrentModelName(), ModelRecord{}, ReviewAddedPage(*now));
    } else {
      ModelRecord old = ReadModelRecord(std::string(comparison_->Other.Content(*before)),
                                        comparison_->OtherPath + ": " + before->Name);
      // The review has to be worked out first, since the next statement moves the old record away.
      PageReview review = ReviewPages(old, *now);
      review_->Start(document_.CurrentModelName(), std::move(old), std::move(review));
    }
    comparedFile_ = file;
  } catch (const Error& error) {
    review_->Stop();
    document_.Prompts().ShowError(error.what());
  }
  return true;
}

// The working folder lacks the model: its page comes from the other library.
bool CompareFeature::ShowRemovedModel(const std::string& file, const LibraryChunk& chunk) {
  try {
    auto old = std::make_shared<const ModelRecord>(
        ReadModelRecord(std::string(comparison_->Other.Content(chunk)),
                        comparison_->OtherPath + ": " + chunk.Name));
    // Reading and reviewing come before navigation, so a throw in either leaves the page on show
    // in place.
    PageReview review = ReviewRemovedPage(*old);
    if (!navigator_.ShowOtherModel(old, chunk.Name)) return false;
    // The navigator shares the record as const, so the overlay gets a copy. The name must be the
    // one the document reports for this page, or the overlay stops itself at the sheet's next
    // event.
    review_->Start(chunk.Name, *old, std::move(review), true);
    comparedFile_ = file;
    return true;
  } catch (const Error& error) {
    review_->Stop();
    document_.Prompts().ShowError(error.what());
    return false;
  }
}

void CompareFeature::ShowComparedDifference(const std::string& file, int index) {
  if (!comparison_) return;
  // The index is checked before a page is loaded: an unknown file, or index 3 among three
  // differences, leaves the sheet alone.
  auto found = comparison_->Diff.ModelDifferences.find(file);
  if (found == comparison_->Diff.ModelDifferences.end() || index < 0 ||
      static_cast<std::size_t>(index) >= found->second.size())
    return;
  if (comparedFile_ != file || !review_->Active()) {
    if (!ShowComparedModel(file)) return;
  }
  // Set only now, because ShowComparedModel resets it to -1.
  comparedDifference_ = index;
  MarkComparedDifference();
}

// The result points into comparison_, so it must not be kept past a new comparison or
// EndComparison.
const Difference* CompareFeature::ComparedDifference() const {
  if (!comparison_ || comparedDifference_ < 0) return nullptr;
  auto found = comparison_->Diff.ModelDifferences.find(comparedFile_);
  if (found == comparison_->Diff.ModelDifferences.end() ||
      static_cast<std::size_t>(comparedDifference_) >= found->second.size())
    return nullptr;
  return &found->second[static_cast<std::size_t>(comparedDifference_)];
}

// A component is centred and marked where the view on show draws it: the old view at its
// old place, the others at its new place, or at its old one when the new page lost it.
void CompareFeature::MarkComparedDifference() {
  const Difference* chosen = ComparedDifference();
  if (chosen == nullptr) return;
  const Difference& d = *chosen;
  const bool oldView = dock_->Mode() == ReviewMode::Old;
  // With old component 4 and new component 7, the old view goes on to the old extent of 4 and the
  // others mark 7. A component with no old number is marked at its new place even in the old view.
  if (d.NewComponent >= 0 && !(oldView && d.OldComponent >= 0)) {
    navigator_.MarkComponents({d.NewComponent});
    return;
  }
  // A negative number has no extent, so a difference that names no component ends here without a
  // mark.
  const std::optional<SheetBox> box = review_->OldExtent(d.OldComponent);
  if (!box) return;
  // A box from 900 to 1100 in a view 600 wide gives 1000 - 300 = 700; one from 0 to 100 gives
  // -250, which becomes 0. The sum is taken in 64 bits so that two large coordinates cannot
  // overflow.
  auto centring = [](std::int64_t first, std::int64_t last, int view) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        (first + last) / 2 - view / 2, 0, std::numeric_limits<std::int32_t>::max()));
  };
  document_.SetScroll(centring(box->Left, box->Right, sheet_.width()),
                      centring(box->Top, box->Bottom, sheet_.height()));
  sheet_.ShowLoadedPage();
  // The marks receive a lookup instead of a fixed box, as OldExtent answers for the zoom on show
  // at the time of the call.
  marks_.SetMarks({d.OldComponent}, [this](int i) { return review_->OldExtent(i); });
}

}  // namespace kalvaro
