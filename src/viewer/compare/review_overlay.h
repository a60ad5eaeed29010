#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "drawing/drawn_extent.h"
#include "drawing/page_state.h"
#include "model/compare/page_review.h"
#include "model/formats/model_record.h"
#include "viewer/compare/compare_panel.h"

namespace kalvaro {

class Document;
class SheetView;

// A review of the page on show against its old version, painted over the sheet's view area
// (the scroll bars stay uncovered) and following its zoom and scroll offsets: the old page,
// or both in review colours (see PaintReview); for the new page it steps aside. The pointer
// passes through to the sheet.
class ReviewOverlay final : public QWidget {
  Q_OBJECT

 public:
  ReviewOverlay(const Document& document, SheetView* sheet);

  // The old version of the model on show (named as the document names it) and what changed
  // on its page; the overlay shows until another model comes on show. A model only the new
  // version holds has an empty old record; one only the old version holds is on show itself
  // and has no new page (newAbsent).
  void Start(std::string model, ModelRecord old, PageReview review, bool newAbsent = false);
  void Stop();
  bool Active() const { return old_.has_value(); }
  void SetMode(ReviewMode mode);
  // What a component of the old page draws, its texts included, in sheet pixels of the zoom
  // on show.
  std::optional<SheetBox> OldExtent(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Page& OldPage();
  void Fit();

  bool OnShow() const;
  bool Shows() const;

  const Document& document_;
  SheetView* sheet_;
  std::string model_;
  std::optional<ModelRecord> old_;
  PageReview review_;
  bool newAbsent_ = false;
  ReviewMode mode_ = ReviewMode::Both;
  std::unique_ptr<Page> oldPage_;  // laid out at the zoom of the page on show
};

}  // namespace kalvaro
