/*
 * Carries the library's prompts to the user through modal Qt dialogs and converts the answers back
 * into library types. Text crosses as UTF-8 in std::string on the library side and as QString on
 * Qt's side. A chooser the user dismisses gives nullopt, so callers can tell "nothing chosen" from
 * a result. The dialogs hang on the shared parent_, a QPointer that turns null when its widget is
 * destroyed; they then open without a parent.
 */
#include "viewer/window/qt_user_prompts.h"

#include <QColor>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace kalvaro {
namespace {

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace

Answer QtUserPrompts::Ask(const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), Text(question),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  // Enter answers Yes, while Esc answers Cancel, so dismissing the question never counts as a No.
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;  // closing the box answers Cancel too
  }
}

void QtUserPrompts::Notify(const std::string& notice) {
  QMessageBox::information(parent_, QStringLiteral("Information"), Text(notice));
}

void QtUserPrompts::ShowError(const std::string& message) {
  QMessageBox::critical(parent_, QStringLiteral("Error"), Text(message));
}

// The library filter pairs a description with its patterns: "Models (*.mtr)|*.mtr". Qt
// reads the patterns out of the description's parentheses, so the description alone does;
// a pair whose description holds no pattern gets it appended.
QString QtUserPrompts::QtFilter(const std::string& filter) {
  const QStringList parts = Text(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts two at a time: "Models (*.mtr)|*.mtr" gives two parts and one Qt filter,
  // "Models|*.mtr" becomes "Models (*.mtr)". The bound i + 1 keeps parts[i + 1] inside the list
  // when the count is odd.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString& patterns = parts[i + 1];
    filters.append(description.contains(QLatin1Char('('))
                       ? description
                       : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  // A last part without a partner is passed on as it stands. An empty one, as a trailing '|'
  // leaves, is dropped so that no blank filter is offered.
  if (parts.size() % 2 == 1 && !parts.back().isEmpty()) filters.append(parts.back());
  return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> QtUserPrompts::ChooseOpenFile(const std::string& filter) {
  const QString path =
      QFileDialog::getOpenFileName(parent_, QStringLiteral("Open"), QString(), QtFilter(filter));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

// The library session asks "OK to overwrite %s" itself, so the dialog does not.
std::optional<std::string> QtUserPrompts::ChooseSaveFile(const std::string& filter) {
  const QString path =
      QFileDialog::getSaveFileName(parent_, QStringLiteral("Save As"), QString(), QtFilter(filter),
                                   nullptr, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtUserPrompts::ChooseFolder(const std::string& title,
                                                       const std::string& startFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent_, Text(title), Text(startFolder));
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

// Colour words are 0x00BBGGRR: red in the low byte.
std::optional<std::int32_t> QtUserPrompts::ChooseColor(std::int32_t current) {
  // Unsigned, so that the shifts bring in zeros even for a negative word. For 0x00FF8000 the
  // channels are red 0x00, green 0x80 and blue 0xFF.
  const auto word = static_cast<std::uint32_t>(current);
  const QColor preset(static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                      static_cast<int>((word >> 16) & 0xFF));
  const QColor chosen = QColorDialog::getColor(preset, parent_);
  // The colour dialog returns an invalid colour when it is cancelled; without this test that would
  // come back as a real choice.
  if (!chosen.isValid()) return std::nullopt;
  // Puts the channels back in the same byte order; the top byte of the result is zero whatever
  // current held there.
  const std::uint32_t result = static_cast<std::uint32_t>(chosen.red()) |
                               static_cast<std::uint32_t>(chosen.green()) << 8 |
                               static_cast<std::uint32_t>(chosen.blue()) << 16;
  return static_cast<std::int32_t>(result);
}

bool QtUserPrompts::OpenWithDesktop(const std::string& path) {
  // fromLocalFile takes the text as a path, so a '#' or '%' in a file name is not read as URL
  // syntax.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace kalvaro
