#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>

#include "model/files/file_bytes.h"
#include "model/files/write_protection.h"
#include "viewer/publish/export_library_dialog.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

namespace fs = std::filesystem;

class ExportLibraryTest : public MainWindowTest {};

// The open library, edits included, is what is exported: pictures in folders of its tree,
// then the question whether to open them.
TEST_F(ExportLibraryTest, PicturesOfTheOpenLibraryFollowItsTree) {
  OpenGatesLibrary();
  LibraryExportChoice choice;
  choice.Output = LibraryOutput::Pictures;
  choice.Format = QStringLiteral("svg");
  choice.Target = QString::fromStdString((Scratch() / "pictures").string());
  prompts.AnswerWith(Answer::No);
  window->Publisher().ExportLibraryTo(choice);
  EXPECT_TRUE(fs::is_regular_file(Scratch() / "pictures" / "Gates" / "and.svg"));
  EXPECT_TRUE(fs::is_regular_file(Scratch() / "pictures" / "Gates" / "or.svg"));
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_NE(prompts.Texts().back().find("Open it now?"), std::string::npos)
      << prompts.Texts().back();
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

// "Open it now?", Yes, and nothing on the desktop opens the folder: the user is told, where
// the desktop itself would say nothing.
TEST_F(ExportLibraryTest, AnOpenThatFailsIsTold) {
  OpenGatesLibrary();
  LibraryExportChoice choice;
  choice.Output = LibraryOutput::Pictures;
  choice.Format = QStringLiteral("svg");
  choice.Target = QString::fromStdString((Scratch() / "pictures").string());
  prompts.AnswerWith(Answer::Yes);
  prompts.SetDesktopOpens(false);
  window->Publisher().ExportLibraryTo(choice);
  const std::vector<PromptRecord>& records = prompts.Records();
  ASSERT_GE(records.size(), 2U);
  EXPECT_EQ(records[records.size() - 2].Kind, PromptRecord::PromptKind::Desktop);
  EXPECT_EQ(records.back().Kind, PromptRecord::PromptKind::Error);
  EXPECT_EQ(records.back().Text.find("Cannot open " + (Scratch() / "pictures").string()), 0U)
      << records.back().Text;
}

TEST_F(ExportLibraryTest, ABookThatCannotBeWrittenIsToldAndNothingIsLeft) {
  OpenGatesLibrary();
  LibraryExportChoice choice;
  choice.Output = LibraryOutput::Book;
  choice.Target = QString::fromStdString((Scratch() / "missing" / "book.pdf").string());
  const std::size_t told = prompts.Texts().size();
  window->Publisher().ExportLibraryTo(choice);
  ASSERT_EQ(prompts.Texts().size(), told + 1);
  EXPECT_NE(prompts.Texts().back().find("book.pdf"), std::string::npos) << prompts.Texts().back();
  EXPECT_FALSE(fs::exists(Scratch() / "missing"));
}

// A book its owner made read-only is replaced only after a "Yes".
TEST_F(ExportLibraryTest, AWriteProtectedBookIsReplacedOnlyWhenTheUserSaysSo) {
  OpenGatesLibrary();
  const fs::path book = Scratch() / "book.pdf";
  WriteFileAtomically(book, "kept");
  fs::permissions(book, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  LibraryExportChoice choice;
  choice.Output = LibraryOutput::Book;
  choice.Target = QString::fromStdString(book.string());
  prompts.AnswerWith(Answer::No);
  window->Publisher().ExportLibraryTo(choice);
  EXPECT_EQ(prompts.Texts().back(), ReplaceWriteProtectedQuestion(book.string()));
  EXPECT_EQ(ReadWholeFile(book), "kept");

  prompts.AnswerWith(Answer::Yes).AnswerWith(Answer::No);  // replace it; do not open it
  window->Publisher().ExportLibraryTo(choice);
  EXPECT_TRUE(ReadWholeFile(book).starts_with("%PDF"));
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

// The target follows the kind of output, and only the options of that kind can be changed.
TEST_F(ExportLibraryTest, TheDialogOffersTheOptionsOfTheChosenOutput) {
  const QString folder = QString::fromStdString(Scratch().string());
  ExportLibraryDialog dialog(prompts, QStringLiteral("gates"), folder);
  auto* book = dialog.findChild<QRadioButton*>(QStringLiteral("ExportBook"));
  auto* target = dialog.findChild<QLineEdit*>(QStringLiteral("ExportTarget"));
  auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("ExportPaper"));
  auto* format = dialog.findChild<QComboBox*>(QStringLiteral("ExportFormat"));
  ASSERT_TRUE(book && target && paper && format);
  EXPECT_EQ(target->text(), QDir::cleanPath(folder + QStringLiteral("/gates-pictures")));
  EXPECT_FALSE(paper->isEnabled());
  book->setChecked(true);
  EXPECT_EQ(target->text(), QDir::cleanPath(folder + QStringLiteral("/gates-book.pdf")));
  EXPECT_TRUE(paper->isEnabled());
  EXPECT_FALSE(format->isEnabled());
  paper->setCurrentText(QStringLiteral("Letter"));
  EXPECT_EQ(dialog.Choice().Output, LibraryOutput::Book);
  EXPECT_EQ(dialog.Choice().Paper, QStringLiteral("Letter"));
}

// The block symbols' zoom is offered with the symbols, for pictures only.
TEST_F(ExportLibraryTest, TheSymbolZoomGoesWithTheSymbols) {
  ExportLibraryDialog dialog(prompts, QStringLiteral("gates"), QString::fromStdString(Scratch()));
  auto* pictures = dialog.findChild<QRadioButton*>(QStringLiteral("ExportPictures"));
  auto* book = dialog.findChild<QRadioButton*>(QStringLiteral("ExportBook"));
  auto* symbols = dialog.findChild<QCheckBox*>(QStringLiteral("ExportSymbols"));
  auto* zoom = dialog.findChild<QSpinBox*>(QStringLiteral("ExportSymbolZoom"));
  ASSERT_TRUE(pictures && book && symbols && zoom);
  EXPECT_FALSE(zoom->isEnabled());
  symbols->setChecked(true);
  EXPECT_TRUE(zoom->isEnabled());
  zoom->setValue(35);
  EXPECT_EQ(dialog.Choice().SymbolZoom, 35);
  book->setChecked(true);
  EXPECT_FALSE(zoom->isEnabled());
  pictures->setChecked(true);
  EXPECT_TRUE(zoom->isEnabled());
}

// The block symbols come whole at the zoom chosen for them, not at the pages' zoom of 5.
TEST_F(ExportLibraryTest, BlockSymbolsTakeTheirOwnZoom) {
  OpenGatesLibrary();
  auto symbolAt = [&](int zoom, const char* folder) {
    LibraryExportChoice choice;
    choice.Output = LibraryOutput::Pictures;
    choice.Format = QStringLiteral("png");
    choice.Symbols = true;
    choice.SymbolZoom = zoom;
    choice.Target = QString::fromStdString((Scratch() / folder).string());
    prompts.AnswerWith(Answer::No);
    window->Publisher().ExportLibraryTo(choice);
    return QImage(
        QString::fromStdString((Scratch() / folder / "Gates" / "and.symbol.png").string()));
  };
  const QImage small = symbolAt(5, "at5"), large = symbolAt(20, "at20");
  ASSERT_FALSE(small.isNull());
  ASSERT_FALSE(large.isNull());
  // The frames take 26 pixels each way at every zoom; the symbol grows four times.
  EXPECT_NEAR(large.width() - 26, 4 * (small.width() - 26), small.width() / 2);
  EXPECT_NEAR(large.height() - 26, 4 * (small.height() - 26), small.height() / 2);
}

}  // namespace
}  // namespace kalvaro::testing
