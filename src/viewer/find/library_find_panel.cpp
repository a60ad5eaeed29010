/*
 * A dock that passes on a search text and a chosen row, and lists the labels it is given. It keeps
 * no hits of its own: HitChosen carries a row number, which the owner looks up in its own results,
 * so labels must come in the same order as those results.
 */
#include "viewer/find/library_find_panel.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "viewer/window/accessible_names.h"

namespace kalvaro {

LibraryFindPanel::LibraryFindPanel(QWidget* parent) : QDockWidget(tr("Find in Library"), parent) {
  // QMainWindow's saveState and restoreState recognise a dock by its object name, so changing it
  // loses the saved place.
  setObjectName(QStringLiteral("FindInLibraryDock"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  field_ = new QLineEdit(body);
  field_->setObjectName(QStringLiteral("LibraryFindText"));
  field_->setPlaceholderText(tr("name, kind, value or symbol; Enter"));
  field_->setAccessibleName(tr("Find in library"));
  field_->setAccessibleDescription(tr("Names, kinds, value texts or symbols; Enter searches"));
  field_->setClearButtonEnabled(true);
  NameClearButton(*field_);
  layout->addWidget(field_);
  note_ = new QLabel(body);
  note_->setWordWrap(true);
  layout->addWidget(note_);
  hits_ = new QListWidget(body);
  hits_->setObjectName(QStringLiteral("LibraryFindHits"));
  hits_->setAccessibleName(tr("Places found"));
  layout->addWidget(hits_, 1);
  setWidget(body);
  // Searches start on Enter only, not on each letter as in the find bar.
  connect(field_, &QLineEdit::returnPressed, this,
          [this] { emit SearchRequested(field_->text()); });
  connect(hits_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { emit HitChosen(hits_->row(item)); });
  hide();
}

void LibraryFindPanel::Open() {
  show();
  // Brings the dock to the front when it shares its place with others as tabs.
  raise();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

void LibraryFindPanel::TellShown(const QString& shown) {
  // Set even when no screen reader is active, so one started later still finds it.
  hits_->setAccessibleDescription(shown);
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(hits_, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void LibraryFindPanel::SetHits(const QStringList& labels, const QString& note) {
  // The old description names a hit of the list being replaced.
  hits_->setAccessibleDescription(QString());
  hits_->clear();
  hits_->addItems(labels);
  note_->setText(note);
}

QString LibraryFindPanel::Note() const {
  return note_->text();
}

}  // namespace kalvaro
