/*
 * Fills the status bar with fixed-width labels and keeps their texts in step with the sheet's
 * pointer and hover signals. The labels and this object are children of the bar, which deletes
 * them.
 */
#include "viewer/panels/status_panels.h"

#include <QLabel>
#include <QStatusBar>

#include "viewer/sheet/sheet_view.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

// One width for each panel, matched by index, so a panel added to panels_ needs an entry here.
constexpr int kStatusWidths[] = {100, 100, 100, 120, 150};

}  // namespace

StatusPanels::StatusPanels(QStatusBar& bar, const SheetView& sheet) : QObject(&bar) {
  bar.setObjectName(QLatin1String(object_names::kStatusBar));
  bar.setSizeGripEnabled(true);
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    auto* panel = new QLabel(&bar);
    panel->setObjectName(QString::fromLatin1(object_names::kStatusPanel).arg(i));
    panel->setFixedWidth(kStatusWidths[i]);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i == 0) panel->setAlignment(Qt::AlignCenter);
    bar.addWidget(panel);
    panels_[i] = panel;
  }
  // Stays until the first HoverNameChanged, which writes to the same panel.
  panels_[4]->setText(QStringLiteral("Page 01"));
  connect(&sheet, &SheetView::PointerMoved, this,
          [this](const QString& x, const QString& y, const QString& current) {
            panels_[1]->setText(x);
            panels_[2]->setText(y);
            panels_[3]->setText(current);
          });
  connect(&sheet, &SheetView::HoverNameChanged, this,
          [this](const QString& name) { panels_[4]->setText(name); });
}

}  // namespace kalvaro
