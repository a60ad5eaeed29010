#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QTabBar;
class QWidget;

namespace kalvaro {

class Document;
class ModelTreeView;
class PartsDialog;
class StructureWindow;

// The reports on the model on show: its used models, its structure by gates, its parts and its
// ports. The structure window and the parts dialog are made once and kept.
class ReportsFeature final : public QObject {
  Q_OBJECT

 public:
  // The reports show over window, which holds their commands; tree and tabs tell what is
  // selected.
  ReportsFeature(Document& document, const ModelTreeView& tree, const QTabBar& tabs,
                 QWidget& window);
  ~ReportsFeature() override;

  void ShowModelUses();
  void ShowStructure();
  void ShowPartsUses();
  void ShowPortsUses();

  // Parts uses, ports uses and structure by gates are enabled while an entry is selected;
  // "Model Uses" stays enabled: without a model on show it does nothing.
  void FollowSelection();

  StructureWindow* Structure() const { return structure_.get(); }
  PartsDialog* Parts() const { return parts_.get(); }

 private:
  // The reports name the used model whose tab is selected; without one their captions stay.
  std::optional<QString> SelectedTabText() const;

  Document& document_;
  const ModelTreeView& tree_;
  const QTabBar& tabs_;
  QWidget& window_;
  std::unique_ptr<StructureWindow> structure_;
  std::unique_ptr<PartsDialog> parts_;
  std::vector<QAction*> selectionCommands_;
};

}  // namespace kalvaro
