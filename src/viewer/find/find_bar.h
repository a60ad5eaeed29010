#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kalvaro {

// The find bar over the sheet: a text, how many components match, and steps through them.
// Enter goes to the next hit, Shift+Enter to the one before, Esc closes the bar.
class FindBar final : public QWidget {
  Q_OBJECT

 public:
  explicit FindBar(QWidget* parent = nullptr);

  // Shows the bar with its text selected, ready for typing.
  void Open();
  QString Text() const;
  QLineEdit* Field() const { return field_; }
  // "3 of 7", "No match", or nothing while the text is empty.
  // found: what a screen reader hears of the hit on show ("U1 74HC08, AND2"), said with
  // the count ("U1 74HC08, AND2: 3 of 21") as the count's name and the field's description.
  void ShowCount(int current, int count, const QString& found = QString());
  // No count: the hits counted were of a library no longer open.
  void ForgetCount();
  QString CountText() const;

 signals:
  void TextEdited(const QString& text);
  void NextRequested();
  void PreviousRequested();
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close();

  QLineEdit* field_ = nullptr;
  QLabel* count_ = nullptr;
};

}  // namespace kalvaro
