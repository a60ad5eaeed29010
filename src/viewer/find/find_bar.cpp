/*
 * Turns typing, keys and button clicks into signals and shows the count it is handed; it does no
 * searching itself. The owner answers TextEdited, NextRequested and PreviousRequested by calling
 * ShowCount, which writes the result both for the eye and for a screen reader. Keys reach the bar
 * through an event filter on the text field.
 */
#include "viewer/find/find_bar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "viewer/window/accessible_names.h"

namespace kalvaro {
namespace {

void TellChanged(QWidget& widget, QAccessible::Event change) {
  // With no assistive tool listening, no event is built.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&widget, change);
  QAccessible::updateAccessibility(&event);
}

// The buttons show signs; their names say in words what they do.
QToolButton* Button(QWidget* parent, const QString& text, const QString& name, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setAccessibleName(name);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  auto* label = new QLabel(tr("Find:"), this);
  layout->addWidget(label);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("FindText"));
  field_->setPlaceholderText(tr("name, kind, value or symbol"));
  field_->setClearButtonEnabled(true);
  NameClearButton(*field_);
  label->setBuddy(field_);
  // The filter sees each key press before the field does, which lets Enter and Esc act on the bar
  // while other keys still type.
  field_->installEventFilter(this);
  layout->addWidget(field_, 1);
  count_ = new QLabel(this);
  count_->setMinimumWidth(80);
  layout->addWidget(count_);
  QToolButton* previous =
      Button(this, QStringLiteral("\u25B2"), tr("Previous hit"), tr("Previous (Shift+Enter)"));
  QToolButton* next = Button(this, QStringLiteral("\u25BC"), tr("Next hit"), tr("Next (Enter)"));
  QToolButton* close =
      Button(this, QStringLiteral("\u2715"), tr("Close the find bar"), tr("Close (Esc)"));
  layout->addWidget(previous);
  layout->addWidget(next);
  layout->addWidget(close);
  connect(field_, &QLineEdit::textChanged, this, &FindBar::TextEdited);
  connect(previous, &QToolButton::clicked, this, &FindBar::PreviousRequested);
  connect(next, &QToolButton::clicked, this, &FindBar::NextRequested);
  connect(close, &QToolButton::clicked, this, &FindBar::Close);
  hide();
}

void FindBar::Open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

QString FindBar::Text() const {
  return field_->text();
}

// current counts from zero: current 2 with count 7 reads "3 of 7". Empty text is tested first, so
// a bar with nothing typed shows no "No match". found is spoken only when there are hits;
// otherwise the reader gets the visible text alone.
void FindBar::ShowCount(int current, int count, const QString& found) {
  if (field_->text().isEmpty()) {
    count_->clear();
  } else if (count == 0) {
    count_->setText(tr("No match"));
  } else {
    count_->setText(tr("%1 of %2").arg(current + 1).arg(count));
  }
  const QString said = found.isEmpty() || count == 0
                           ? count_->text()
                           : found + QStringLiteral(": ") + count_->text();
  count_->setAccessibleName(said);
  field_->setAccessibleDescription(said);
  // Sent after both texts are set, because a screen reader answers the event by reading the new
  // value.
  TellChanged(*count_, QAccessible::NameChanged);
  TellChanged(*field_, QAccessible::DescriptionChanged);
}

// The typed text stays, so that opening the bar again can search for it in the next library.
void FindBar::ForgetCount() {
  count_->clear();
  count_->setAccessibleName(QString());
  field_->setAccessibleDescription(QString());
}

QString FindBar::CountText() const {
  return count_->text();
}

void FindBar::Close() {
  hide();
  // Emitted once the bar is hidden; the listener then moves the focus elsewhere.
  emit Closed();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Return is the main key, Key_Enter the one on the keypad.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      key->modifiers() & Qt::ShiftModifier ? emit PreviousRequested() : emit NextRequested();
      // Returning true ends the key here, so the field does not handle it as well.
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      Close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kalvaro
