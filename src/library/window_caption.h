#pragma once

#include <QString>

namespace kalvaro {

// What the window's caption names: a model of the tree, a sub-model's tab, or a fixed text.
// The text is built again from the library's file and modified flag whenever either changes,
// so the caption never lags behind them.
class WindowCaption {
 public:
  static WindowCaption Fixed(QString text);
  static WindowCaption Model(QString entry);
  static WindowCaption SubModel(QString tab);
  // The library with no model on show (its file went): the library and its flag stay named.
  static WindowCaption Library();

  QString Text(const QString& libraryPath, bool modified) const;

 private:
  enum class Kind { Fixed, Model, SubModel, Library };

  WindowCaption(Kind kind, QString name);

  Kind kind_;
  QString name_;
};

}  // namespace kalvaro
