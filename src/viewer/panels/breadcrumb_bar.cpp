/*
 * Shows the document's path as a row of buttons ending in a plain label for the model on show. A
 * change of visit makes SetPath rebuild the row from the new steps. A click only emits StepClicked
 * with the step's depth, counted from 0; the bar itself does not change the path.
 */
#include "viewer/panels/breadcrumb_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "library/document.h"

namespace kalvaro {
namespace {

const QString kSeparator = QStringLiteral(" \u203A ");

void ClearLayout(QHBoxLayout& layout) {
  // takeAt hands the item over to the caller, and deleting a layout item does not delete its
  // widget, so both are deleted.
  while (QLayoutItem* item = layout.takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

// The room a step's button leaves on each side of its text, so that the last step, a label,
// stands as far from its separator as the buttons do.
int ButtonPadding() {
  QToolButton probe;
  probe.setAutoRaise(true);
  probe.setText(QStringLiteral("M"));
  return std::max(
      (probe.sizeHint().width() - probe.fontMetrics().horizontalAdvance(probe.text())) / 2, 0);
}

}  // namespace

BreadcrumbBar::BreadcrumbBar(QWidget* parent) : QWidget(parent) {
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(4, 1, 4, 1);
  layout_->setSpacing(0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BreadcrumbBar::FollowDocument(const Document& document) {
  const auto follow = [this, &document] {
    QStringList steps;
    for (const std::string& step : document.Path().Steps)
      steps << QString::fromStdString(step);
    SetPath(steps);
  };
  connect(&document, &Document::VisitChanged, this, follow);
  // Fills the bar at once, without waiting for the next change of visit.
  follow();
}

QString BreadcrumbBar::Text() const {
  return steps_.join(kSeparator);
}

// The last step is the model on show: plain bold text, not a button.
void BreadcrumbBar::SetPath(const QStringList& steps) {
  // An unchanged path keeps its widgets; the count lets the first call build the row even for an
  // empty path.
  if (steps == steps_ && layout_->count() > 0) return;
  steps_ = steps;
  ClearLayout(*layout_);
  for (int depth = 0; depth < steps.size(); ++depth) {
    if (depth > 0) layout_->addWidget(new QLabel(kSeparator, this));
    if (depth + 1 == steps.size()) {
      // The label reads its text as HTML, so a "<" in a name must be escaped to show.
      auto* last = new QLabel(QStringLiteral("<b>%1</b>").arg(steps[depth].toHtmlEscaped()), this);
      last->setTextFormat(Qt::RichText);
      last->setContentsMargins(ButtonPadding(), 0, 0, 0);
      layout_->addWidget(last);
      continue;
    }
    auto* button = new QToolButton(this);
    // A single "&" would mark a shortcut letter and vanish: "A&B" is passed as "A&&B".
    button->setText(QString(steps[depth]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tr("Show %1").arg(steps[depth]));
    connect(button, &QToolButton::clicked, this, [this, depth] { emit StepClicked(depth); });
    layout_->addWidget(button);
  }
  layout_->addStretch(1);
}

void BreadcrumbBar::ClickStep(int depth) {
  // The last step is not clickable: of 3 steps, depths 0 and 1 emit and 2 does nothing.
  if (depth >= 0 && depth + 1 < steps_.size()) emit StepClicked(depth);
}

}  // namespace kalvaro
