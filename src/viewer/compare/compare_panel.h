#pragma once

#include <QDockWidget>
#include <QString>

#include "model/compare/library_diff.h"

class QButtonGroup;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvaro {

// What the review on the sheet shows: the old page, the new page, or both in review colours.
enum class ReviewMode { Old = 0, New = 1, Both = 2 };

// "Compare with Library": the differences between the open library and another one as a
// tree: first what changed in the library (settings, files, tree), then each changed model
// with a change marker, its differences below it. Choosing a model asks for its page,
// choosing a difference inside a model for its place; a switch picks old, new or both.
class ComparePanel final : public QDockWidget {
  Q_OBJECT

 public:
  explicit ComparePanel(QWidget* parent = nullptr);

  void Show(const QString& title, const LibraryDiff& diff);
  // The comparison is over (another library was opened): nothing of it stays.
  void Clear();
  ReviewMode Mode() const;
  void SetMode(ReviewMode mode);
  QTreeWidget* Tree() const { return tree_; }

 signals:
  // A changed model file, by name.
  void ModelChosen(const QString& file);
  // Difference index of that model file's differences.
  void DifferenceChosen(const QString& file, int index);
  void ModeChanged(ReviewMode mode);

 private:
  void Choose(QTreeWidgetItem* item);

  QLabel* title_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QButtonGroup* modes_ = nullptr;
};

}  // namespace kalvaro
