#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "viewer/panels/model_tree_view.h"

class QMainWindow;
class QMimeData;

namespace kalvaro {

class Document;
class ModelTreeView;

// Models between libraries: copy and paste between windows and programs, and a group taken
// out as a library of its own. Copy puts the selected
// model entry on the clipboard as a small library of its file and every model it uses (a
// format of Kalvaro's own, so that a window of another Kalvaro process pastes it too);
// Paste puts those files into the library on show under the selected group, one edit that
// undo takes back whole. A file the library holds with other bytes is a conflict: the user
// chooses for each whether to replace it or keep the library's.
class ModelClipboard final : public QObject {
  Q_OBJECT

 public:
  // The clipboard's format.
  static constexpr const char* kMimeType = kModelsMimeType;

  ModelClipboard(Document& document, const ModelTreeView& tree, QMainWindow& window);

  void Copy();
  void Paste();
  // The selected group entry written as a library of its own, where the user chooses.
  void ExportGroup();

  // The paste of data, as Paste does with the clipboard's: under the selected group, or
  // under the group of target when one is given (an entry a drag was dropped on).
  void PasteData(const QMimeData& data, const QModelIndex& target = {});
  // What a drag of entry carries to another window or program: the files Copy would put on
  // the clipboard. Nothing is added for a group, or a model that does not read.
  void FillDrag(const QModelIndex& entry, QMimeData& data) const;

 private:
  // The files to replace, chosen in a dialog; false when the user cancelled the paste.
  bool ChooseReplaced(const std::vector<std::string>& conflicts,
                      std::vector<std::string>& replaced);

  Document& document_;
  const ModelTreeView& tree_;
  QMainWindow& window_;
};

}  // namespace kalvaro
