#pragma once

#include <QDockWidget>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

namespace kalvaro {

// "Find in Library": a text, and the components of every model of the library that match
// it, listed as "group › model › component"; choosing one shows it.
class LibraryFindPanel final : public QDockWidget {
  Q_OBJECT

 public:
  explicit LibraryFindPanel(QWidget* parent = nullptr);

  // Shows the panel with its text selected, ready for typing.
  void Open();
  void SetHits(const QStringList& labels, const QString& note);
  // Tells a screen reader which hit the window shows now ("3 of 21: U1 74HC08, AND2, ..."), as
  // the list's description.
  void TellShown(const QString& shown);
  QLineEdit* Field() const { return field_; }
  QListWidget* Hits() const { return hits_; }
  QString Note() const;

 signals:
  // Enter in the text field.
  void SearchRequested(const QString& text);
  // A hit was activated (double-click or Enter): its row.
  void HitChosen(int row);

 private:
  QLineEdit* field_ = nullptr;
  QListWidget* hits_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace kalvaro
