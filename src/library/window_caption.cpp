/*
 * Builds the window's caption from a stored kind and name. The named constructors pick the kind,
 * while the library path and modified flag arrive with each call to Text().
 */
#include "library/window_caption.h"

#include <utility>

namespace kalvaro {

WindowCaption::WindowCaption(Kind kind, QString name) : kind_(kind), name_(std::move(name)) {}

WindowCaption WindowCaption::Fixed(QString text) {
  return WindowCaption(Kind::Fixed, std::move(text));
}

WindowCaption WindowCaption::Model(QString entry) {
  return WindowCaption(Kind::Model, std::move(entry));
}

WindowCaption WindowCaption::SubModel(QString tab) {
  return WindowCaption(Kind::SubModel, std::move(tab));
}

WindowCaption WindowCaption::Library() {
  return WindowCaption(Kind::Library, QString());
}

// A sub-model's tab never shows the unsaved-changes mark.
QString WindowCaption::Text(const QString& libraryPath, bool modified) const {
  switch (kind_) {
    case Kind::Fixed:
      return name_;
    case Kind::Model:
      // With path "a.lib", entry "Top.mod" and unsaved changes this gives "* a.lib :Model Show [
      // Top.mod ]".
      return (modified ? QStringLiteral("* ") : QString()) + libraryPath +
             QStringLiteral(" :Model Show [ ") + name_ + QStringLiteral(" ]");
    case Kind::Library:
      return (modified ? QStringLiteral("* ") : QString()) + libraryPath +
             QStringLiteral(" :Model Show []");
    case Kind::SubModel:
      return libraryPath + QStringLiteral(" :Sub Model [ ") + name_ + QStringLiteral(" ]");
  }
  // Reached only when kind_ holds none of the listed values.
  return name_;
}

}  // namespace kalvaro
