#pragma once

#include <QAction>
#include <QLatin1String>
#include <QObject>

namespace kalvaro {

// The window's command of that object name; the commands are the window's direct children.
inline QAction* WindowAction(const QObject& window, const char* name) {
  return window.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

}  // namespace kalvaro
