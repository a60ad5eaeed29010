#pragma once

#include <QLineEdit>

namespace kalvaro {

// The box above the tree where the user types what the tree shows (TreeFilter). Esc empties
// it and hands the keys back to the tree.
class TreeFilterEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit TreeFilterEdit(QWidget* parent = nullptr);

  // Ready for typing: the focus and the whole text selected, so typing replaces it.
  void StartTyping();

 signals:
  // Esc went down: the box is empty again.
  void Left();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kalvaro
