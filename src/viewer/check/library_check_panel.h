#pragma once

#include <QDockWidget>
#include <QString>

#include "model/formats/library_check.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kalvaro {

// The "Check Library" dock: one line per finding of the library check, faults and warnings
// as `kalvaro-cli library check` prints them, under a summary. Choosing a line asks for what
// it is about to be shown: a tree entry (its place in tree order) or a model file.
class LibraryCheckPanel final : public QDockWidget {
  Q_OBJECT

 public:
  // Roles of the list's items.
  static constexpr int kFileRole = Qt::UserRole;       // the model file; empty for none
  static constexpr int kEntryRole = Qt::UserRole + 1;  // the tree entry's place; -1 for none

  explicit LibraryCheckPanel(QWidget* parent = nullptr);

  void ShowResult(const LibraryCheckResult& result);
  // Empty: the library it checked is no longer on show.
  void Clear();

  QListWidget* Findings() const { return list_; }
  QLabel* Summary() const { return summary_; }

 signals:
  void FindingChosen(const QString& file, int entry);

 private:
  void Choose(const QListWidgetItem* item);

  QLabel* summary_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace kalvaro
