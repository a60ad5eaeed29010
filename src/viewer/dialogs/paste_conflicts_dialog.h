#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

namespace kalvaro {

// The conflicts of a paste: each model file the library holds under the same name with other
// bytes, with a choice of "Keep this library's" (the start) or "Replace with the pasted one".
// OK pastes as chosen; Cancel pastes nothing.
class PasteConflictsDialog final : public QDialog {
  Q_OBJECT

 public:
  PasteConflictsDialog(const std::vector<std::string>& conflicts, QWidget* parent = nullptr);

  // The files chosen for replacing.
  std::vector<std::string> Replaced() const;
  // Chooses for the file in row row.
  void SetReplaced(int row, bool replaced);
  QTableWidget* Table() const { return table_; }

 private:
  std::vector<std::string> conflicts_;
  QTableWidget* table_;
};

}  // namespace kalvaro
