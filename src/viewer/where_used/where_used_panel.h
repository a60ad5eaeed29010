#pragma once

#include <QDockWidget>
#include <QString>

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvaro {

class WhereUsed;

// The "Where Used" dock: the models that use one model directly, and under them the chains
// of their users up to the models nobody uses. A double-click on a user asks for that user
// to be shown.
class WhereUsedPanel final : public QDockWidget {
  Q_OBJECT

 public:
  // Roles of the list's and the tree's items.
  static constexpr int kUserRole = Qt::UserRole;      // the user's model name
  static constexpr int kUsedRole = Qt::UserRole + 1;  // the model it uses there

  explicit WhereUsedPanel(QWidget* parent = nullptr);

  // Fills the panel for model from index.
  void ShowUsers(const QString& model, const WhereUsed& index);
  // Empty: no model asked about (a library was opened or emptied).
  void Clear();
  const QString& Model() const { return model_; }

  QListWidget* DirectUsers() const { return list_; }
  QTreeWidget* Chains() const { return tree_; }

 signals:
  // A double-click on user, which uses used.
  void UserChosen(const QString& user, const QString& used);

 private:
  void FillChains(const QString& model, const WhereUsed& index);
  void ChooseItem(const QString& user, const QString& used);

  QString model_;
  QLabel* caption_ = nullptr;
  QListWidget* list_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLabel* unreadable_ = nullptr;
};

}  // namespace kalvaro
