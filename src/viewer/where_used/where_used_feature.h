#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;

namespace kalvaro {

class Document;
class ModelNavigator;
class ModelTreeView;
class WhereUsedIndex;
class WhereUsedPanel;

// Where used: which models use the one asked about, in a dock beside the sheet; a user chosen
// there is shown with the components that place the model marked.
class WhereUsedFeature final : public QObject {
  Q_OBJECT

 public:
  // The dock goes into window; tree tells which entry is selected.
  WhereUsedFeature(Document& document, ModelNavigator& navigator, const ModelTreeView& tree,
                   QMainWindow& window);
  ~WhereUsedFeature() override;

  // The dock for the selected model entry, or for the model on show when no model entry is
  // selected; empty without either.
  void ShowUsersOfSelection();
  // The dock for a model named without its extension.
  void ShowUsersOfModel(const QString& model);
  void ShowUser(const QString& user, const QString& used);

  WhereUsedPanel* Dock() const { return dock_; }

 signals:
  // A user shown from the dock: the components of its page that place the model it was
  // chosen for.
  void MarkRequested(const std::vector<int>& indexes);

 private:
  Document& document_;
  ModelNavigator& navigator_;
  const ModelTreeView& tree_;
  std::unique_ptr<WhereUsedIndex> index_;
  WhereUsedPanel* dock_ = nullptr;
};

}  // namespace kalvaro
