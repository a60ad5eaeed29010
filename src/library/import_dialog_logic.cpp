/*
 * Brings a model file from a folder the user picks into the working folder. ChooseFolder sets
 * importFolder_, and Ok joins it with the given file name to find the source, so the name has to
 * come from the list of that folder. The session supplies the tree, the prompts and the import
 * itself. Each way Ok can refuse returns before the flag is set at its end.
 */
#include "library/import_dialog_logic.h"

#include <algorithm>
#include <system_error>

#include "library/library_session.h"
#include "library/working_folder.h"
#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/text/codepage.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {

void ImportDialogLogic::Prepare(const QModelIndex& selected) {
  result_ = false;
  parents_ = session_.Tree().GroupEntryTexts();
  parentText_ = parents_.isEmpty() ? QString() : parents_.front();
  if (ModelTree::IsGroupEntry(selected)) parentText_ = ModelTree::Text(selected);
}

void ImportDialogLogic::ChooseFolder() {
  std::error_code error;
  // A remembered folder that is gone is not offered as the start. It stays in importFolder_,
  // though, so cancelling the chooser then gives an empty list.
  const bool known =
      !importFolder_.empty() && std::filesystem::is_directory(PathFromUtf8(importFolder_), error);
  if (std::optional<std::string> chosen =
          session_.Prompts().ChooseFolder("Import Model", known ? importFolder_ : std::string())) {
    importFolder_ = *chosen;
  }
  models_ = importFolder_.empty() ? QStringList() : ModelFilesOf(PathFromUtf8(importFolder_));
}

bool ImportDialogLogic::Ok(const QString& modelText) {
  result_ = false;
  // Checked before Tidy, which would turn such a character into "?" and so import the file
  // under a name it does not have.
  if (!FitsCp1252(modelText.toStdString())) {
    session_.Prompts().ShowError(modelText.toStdString() +
                                 ": has a name a library cannot hold (a character outside "
                                 "Windows-1252)");
    return false;
  }
  const QString model = ModelTree::Tidy(modelText);
  // A text that is empty once tidied copies nothing, yet the flag is still set.
  if (!model.isEmpty()) {
    const std::string name = model.toStdString();
    const WorkingFolder& folder = session_.Folder();
    if (!IsPlainFileName(name)) {
      session_.Prompts().ShowError(name + ": is not a plain file name");
      return false;
    }
    if (folder.HasFile(name) &&
        session_.Prompts().Ask("OK to overwrite[ " + name + " ]in the tree") != Answer::Yes) {
      return false;
    }
    try {
      // The source is looked up by the text as given, while the copy is stored under the tidied
      // name; the two can differ.
      const std::filesystem::path source =
          PathFromUtf8(importFolder_) / PathFromUtf8(modelText.toStdString());
      session_.ImportFile(name, ReadWholeFile(source));
    } catch (const Error& error) {
      session_.Prompts().ShowError(session_.ShownMessage(error));
      return false;
    }
  }
  result_ = true;
  return result_;
}

QStringList ImportDialogLogic::ModelFilesOf(const std::filesystem::path& folder) {
  QStringList models;
  std::error_code error;
  // Failing to open the folder or to step on ends the loop with the names found so far. An entry
  // whose type cannot be read is only skipped, because increment sets the error code anew.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (it->is_regular_file(error) && HasModelExtension(name)) {
      models.append(QString::fromStdString(name));
    }
  }
  std::sort(models.begin(), models.end(), [](const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case, such as "A.mod" and "a.mod", are compared exactly, so their
    // order does not depend on the directory's.
    return order != 0 ? order < 0 : a < b;
  });
  return models;
}

}  // namespace kalvaro
