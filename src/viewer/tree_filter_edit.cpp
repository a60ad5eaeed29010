/*
 * Filter box that handles Esc itself and leaves the other keys to QLineEdit.
 */
#include "viewer/tree_filter_edit.h"

#include <QKeyEvent>

#include "viewer/object_names.h"

namespace kalvaro {

TreeFilterEdit::TreeFilterEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QLatin1String(object_names::kTreeFilter));
  setPlaceholderText(QStringLiteral("Filter models"));
  setClearButtonEnabled(true);
}

void TreeFilterEdit::StartTyping() {
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
}

void TreeFilterEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Cleared before Left goes out, so directly connected textChanged listeners have seen the empty
  // text when Left's receivers run.
  clear();
  event->accept();
  emit Left();
}

}  // namespace kalvaro
