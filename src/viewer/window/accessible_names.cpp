#include "viewer/window/accessible_names.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace kalvaro {

// The clear button is a tool button for an action of the line edit's own; both take the name.
void NameClearButton(QLineEdit& edit) {
  const QString name = QLineEdit::tr("Clear the text");
  for (QAction* action : edit.findChildren<QAction*>())
    if (action->objectName() == QLatin1String("_q_qlineeditclearaction")) action->setText(name);
  for (QToolButton* button : edit.findChildren<QToolButton*>())
    button->setAccessibleName(name);
}

}  // namespace kalvaro
