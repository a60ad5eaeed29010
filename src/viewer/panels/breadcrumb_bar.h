#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;

namespace kalvaro {

class Document;

// The way down from the tree entry's model to the model on show, above the sheet:
// "Top › Counter4 › DFF", each step a button that goes back up to it.
class BreadcrumbBar final : public QWidget {
  Q_OBJECT

 public:
  explicit BreadcrumbBar(QWidget* parent = nullptr);

  void SetPath(const QStringList& steps);
  // From now on the path is the document's way down to the model on show. document must
  // outlive the bar.
  void FollowDocument(const Document& document);
  const QStringList& Path() const { return steps_; }
  // The text as it reads, steps joined by " › ".
  QString Text() const;
  // Acts as a click on step depth (0: the entry's model).
  void ClickStep(int depth);

 signals:
  // A step other than the last was clicked: show the model at that depth.
  void StepClicked(int depth);

 private:
  QStringList steps_;
  QHBoxLayout* layout_ = nullptr;
};

}  // namespace kalvaro
