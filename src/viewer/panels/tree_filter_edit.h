#pragma once

#include <QLineEdit>

namespace kalvaro {

// The box above the tree where the user types what the tree shows (TreeFilter). Esc empties
// it and hands the keys back to the tree; Return or Down goes on to the entries it left.
class TreeFilterEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit TreeFilterEdit(QWidget* parent = nullptr);

  // Ready for typing: the focus and the whole text selected, so typing replaces it.
  void StartTyping();

 signals:
  // Esc went down: the box is empty again.
  void Left();
  // Return or Down went down: the user goes on to the entries the filter kept.
  void Chosen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kalvaro
