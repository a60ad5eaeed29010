/*
 * Moves models between libraries as bytes in the library format. Copy and FillDrag both take those
 * bytes from the session's CopiedModels and store them under kMimeType, so PasteData can read a
 * clipboard and a drop alike. A paste reads the bytes, then settles the conflicts, then finds the
 * group, and only then asks the session to change the library. ExportGroup skips the clipboard and
 * writes its group straight to a file.
 */
#include "viewer/editing/model_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>

#include "library/document.h"
#include "library/model_tree.h"
#include "model/files/atomic_file_writer.h"
#include "model/formats/library_file.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "viewer/dialogs/paste_conflicts_dialog.h"
#include "viewer/panels/model_tree_view.h"

namespace kalvaro {

ModelClipboard::ModelClipboard(Document& document, const ModelTreeView& tree, QMainWindow& window)
    : QObject(&window), document_(document), tree_(tree), window_(window) {}

void ModelClipboard::FillDrag(const QModelIndex& entry, QMimeData& data) const {
  if (!ModelTree::IsModelEntry(entry)) return;
  try {
    data.setData(QLatin1String(kMimeType),
                 QByteArray::fromStdString(document_.Session().CopiedModels({entry})));
  } catch (const Error&) {
    // Such a model still moves within its own tree; it cannot go to another.
  }
}

void ModelClipboard::Copy() {
  const QModelIndex selected = tree_.Selected();
  if (!ModelTree::IsModelEntry(selected)) return;
  std::string bytes;
  try {
    // The bytes are made before the clipboard is touched, so a model that fails leaves there what
    // was copied earlier.
    bytes = document_.Session().CopiedModels({selected});
  } catch (const Error& error) {
    document_.Prompts().ShowError(document_.Session().ShownMessage(error));
    return;
  }
  // No parent is given because the clipboard takes ownership in setMimeData.
  auto* data = new QMimeData;
  data->setData(QLatin1String(kMimeType), QByteArray::fromStdString(bytes));
  // Programs that don't know kMimeType can still paste the entry's text.
  data->setText(ModelTree::Text(selected));
  QGuiApplication::clipboard()->setMimeData(data);
}

void ModelClipboard::Paste() {
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) PasteData(*data);
}

void ModelClipboard::PasteData(const QMimeData& data, const QModelIndex& target) {
  if (!data.hasFormat(QLatin1String(kMimeType))) return;
  LibraryImage clip;
  try {
    clip = ReadLibraryBytes(data.data(QLatin1String(kMimeType)).toStdString(), "the clipboard");
  } catch (const Error& error) {
    document_.Prompts().ShowError(error.what());
    return;
  }
  LibrarySession& session = document_.Session();
  std::vector<std::string> replaced;
  // Cancelling the dialog returns here, before PasteModels has been called.
  if (!ChooseReplaced(session.PasteConflicts(clip), replaced)) return;
  // A model entry selected (or dropped on) pastes beside it, in its group.
  QModelIndex group = target.isValid() ? target : tree_.Selected();
  if (ModelTree::IsModelEntry(group)) group = group.parent();
  session.PasteModels(group, clip, replaced);
}

void ModelClipboard::ExportGroup() {
  const QModelIndex group = tree_.Selected();
  if (!group.isValid() || ModelTree::IsModelEntry(group)) return;
  LibrarySession& session = document_.Session();
  const std::optional<std::string> target =
      document_.Prompts().ChooseSaveFile(LibrarySession::kLibraryFilter);
  if (!target) return;
  try {
    // GroupAsLibrary runs as an argument, so when it throws, the writer has not started on the
    // target file.
    WriteFileAtomically(PathFromUtf8(*target), session.GroupAsLibrary(group),
                        {.durability = Durability::Synced});
  } catch (const Error& error) {
    document_.Prompts().ShowError(session.ShownMessage(error));
  }
}

bool ModelClipboard::ChooseReplaced(const std::vector<std::string>& conflicts,
                                    std::vector<std::string>& replaced) {
  // Without conflicts no dialog appears and replaced stays empty.
  if (conflicts.empty()) return true;
  PasteConflictsDialog dialog(conflicts, &window_);
  if (dialog.exec() != QDialog::Accepted) return false;
  replaced = dialog.Replaced();
  return true;
}

}  // namespace kalvaro
