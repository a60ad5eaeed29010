#include "viewer/compare/review_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include "drawing/page_painter.h"
#include "drawing/page_reader.h"
#include "library/document.h"
#include "model/text/errors.h"
#include "viewer/sheet/sheet_view.h"

namespace kalvaro {

ReviewOverlay::ReviewOverlay(const Document& document, SheetView* sheet)
    : QWidget(sheet), document_(document), sheet_(sheet) {
  setObjectName(QStringLiteral("ReviewOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  sheet->installEventFilter(this);
  // A zoom step can show or hide a bar without resizing the sheet.
  sheet->HorizontalBar()->installEventFilter(this);
  sheet->VerticalBar()->installEventFilter(this);
  hide();
}

void ReviewOverlay::Start(std::string model, ModelRecord old, PageReview review, bool newAbsent) {
  model_ = std::move(model);
  old_ = std::move(old);
  review_ = std::move(review);
  newAbsent_ = newAbsent;
  oldPage_.reset();
  Fit();
  setVisible(Shows());
  update();
}

void ReviewOverlay::Stop() {
  old_.reset();
  oldPage_.reset();
  hide();
}

void ReviewOverlay::SetMode(ReviewMode mode) {
  mode_ = mode;
  setVisible(Shows());
  update();
}

std::optional<SheetBox> ReviewOverlay::OldExtent(int index) {
  if (!Active() || index < 0) return std::nullopt;
  return ComponentExtent(OldPage(), static_cast<std::size_t>(index), document_.Measure());
}

// A page that no longer lays out draws nothing: the old version was read once already.
const Page& ReviewOverlay::OldPage() {
  const std::int32_t zoom = document_.CurrentPage().Zoom;
  if (!oldPage_ || oldPage_->Zoom != zoom) {
    oldPage_ = std::make_unique<Page>();
    try {
      *oldPage_ = ReadModelPage(*old_, zoom, document_.Measure());
    } catch (const Error&) {
      oldPage_->Zoom = zoom;
    }
  }
  return *oldPage_;
}

// The view area: the sheet without the scroll bars it shows.
void ReviewOverlay::Fit() {
  QRect area = sheet_->rect();
  if (sheet_->VerticalBar()->isVisible())
    area.setRight(area.right() - sheet_->VerticalBar()->width());
  if (sheet_->HorizontalBar()->isVisible())
    area.setBottom(area.bottom() - sheet_->HorizontalBar()->height());
  setGeometry(area);
}

bool ReviewOverlay::OnShow() const {
  return Active() && document_.CurrentModelName() == model_;
}

// The new page steps aside for the sheet's own picture of it, unless there is none.
bool ReviewOverlay::Shows() const {
  return Active() && (mode_ != ReviewMode::New || newAbsent_);
}

bool ReviewOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sheet_ && Active() && !OnShow()) Stop();
  if (watched == sheet_ && Active()) {
    if (event->type() == QEvent::Resize) Fit();
    if (event->type() == QEvent::Paint) update();
  } else if (Active() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    Fit();  // a scroll bar came or went
  }
  return QWidget::eventFilter(watched, event);
}

void ReviewOverlay::paintEvent(QPaintEvent* /*event*/) {
  if (!OnShow()) return;
  const Page& now = document_.CurrentPage();
  const ViewSettings& settings = document_.Settings();
  QPainter painter(this);
  const Page old = OldPage();
  if (mode_ == ReviewMode::Old) {
    PaintReviewPage(painter, size(), old, now, nullptr, settings);
  } else if (newAbsent_) {
    // The sheet shows the old page; the new version is an empty sheet.
    Page none;
    none.State = now.State;
    none.Zoom = now.Zoom;
    if (mode_ == ReviewMode::Both)
      PaintReviewPage(painter, size(), old, none, &review_, settings);
    else
      PaintPage(painter, none, settings, size());
  } else {
    PaintReviewPage(painter, size(), old, now, &review_, settings);
  }
}

}  // namespace kalvaro
