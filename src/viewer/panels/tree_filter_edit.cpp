/*
 * A line edit that keeps a few keys for itself and reports them as signals, leaving the others to
 * the base class. It does no filtering of its own.
 */
#include "viewer/panels/tree_filter_edit.h"

#include <QKeyEvent>

#include "viewer/window/accessible_names.h"
#include "viewer/window/object_names.h"

namespace kalvaro {

TreeFilterEdit::TreeFilterEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QLatin1String(object_names::kTreeFilter));
  setPlaceholderText(QStringLiteral("Filter models"));
  setAccessibleName(tr("Filter models"));
  setClearButtonEnabled(true);
  NameClearButton(*this);
}

void TreeFilterEdit::StartTyping() {
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
}

void TreeFilterEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Clearing comes before Left, so receivers of textChanged have already handled the empty
      // text.
      clear();
      event->accept();
      emit Left();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      // The base class does not see these keys, so Return emits no returnPressed.
      event->accept();
      emit Chosen();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

}  // namespace kalvaro
