/*
 * Drives drops, a rename and the model import through the main window of the fixture, and checks
 * the session's tree as a flat list of depth and text. Each test starts from OpenGatesLibrary,
 * whose tree holds the group Gates with and.mod and or.mod under it. It then acts through the tree
 * view, the tree model or the import dialog and reads back the tree's shape and the modified flag.
 * Moving a model or cancelling an import leaves that flag false, while renaming a group or
 * finishing an import sets it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "model/files/atomic_file_writer.h"
#include "model/formats/tree_file.h"
#include "model/text/utf8_path.h"
#include "viewer/dialogs/import_model_dialog.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

std::vector<std::string> Shape(const ModelTree& tree) {
  std::vector<std::string> shape;
  // The lines come in tree order, so a depth one greater than the line before means a child of it:
  // "1:or.mod" followed by "2:and.mod" puts and.mod under or.mod.
  for (const TreeLine& line : tree.Lines()) {
    shape.push_back(std::to_string(line.Depth) + ":" + line.Text);
  }
  return shape;
}

// A drop as the platform delivers it: the drag enters the tree's viewport, then drops.
void DropOn(QWidget* viewport, QPoint pos) {
  // The data stays empty, so a drop cannot say what it moves; the tree's selection decides that
  // and must be set first.
  QMimeData data;
  QDragEnterEvent enter(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDropEvent drop(QPointF(pos), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
}

TEST_F(MainWindowTest, DropsMoveTheSelectedEntryWithoutMarkingTheLibrary) {
  OpenGatesLibrary();
  ModelTreeView* tree = window->TreeView();
  tree->Select(Entry("and.mod"));
  DropOn(tree->viewport(), tree->visualRect(Entry("or.mod")).topLeft() + QPoint(20, 4));
  EXPECT_EQ(Shape(window->Doc().Session().Tree()),
            (std::vector<std::string>{"0:Gates", "1:or.mod", "2:and.mod"}));
  EXPECT_TRUE(tree->isExpanded(Entry("or.mod")));

  // Near the viewport's bottom edge no entry lies under the drop, so the entry goes to the end of
  // the top level. Nothing is selected again here: the drop relies on the selection having
  // followed and.mod.
  DropOn(tree->viewport(), QPoint(10, tree->viewport()->height() - 3));
  EXPECT_EQ(Shape(window->Doc().Session().Tree()),
            (std::vector<std::string>{"0:Gates", "1:or.mod", "0:and.mod"}));
  EXPECT_EQ(SelectedText(), "and.mod");
  EXPECT_FALSE(window->Doc().Session().Modified());
}

TEST_F(MainWindowTest, EditingAGroupEntryMarksTheLibrary) {
  OpenGatesLibrary();
  window->Doc().Session().Tree().setData(Entry("Gates"), QStringLiteral("Logic"), Qt::EditRole);
  EXPECT_TRUE(Entry("Logic").isValid());
  EXPECT_TRUE(window->Doc().Session().Modified());
}

// The import dialog copies the chosen model into the working folder; the window then files
// it under the parent entry.
TEST_F(MainWindowTest, ImportFilesTheChosenModelUnderItsParent) {
  OpenGatesLibrary();
  const std::filesystem::path folder = Scratch("import");
  WriteFileAtomically(folder / "xor.mod", ModelFile("xor"));
  WriteFileAtomically(folder / "Buf.mod", ModelFile("Buf"));
  window->TreeView()->Select(Entry("Gates"));
  prompts.Choose(PathToUtf8(folder));

  QStringList parents;
  QStringList models;
  // Queued before ImportModel, because that call runs the dialog and the code after it has to
  // wait. The lambda runs inside the call, so the locals it holds by reference are still alive.
  QTimer::singleShot(0, [&] {
    ImportModelDialog* dialog = window->Editor().ImportDialog();
    auto* parentBox = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Parent"));
    auto* modelBox = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Model"));
    for (int i = 0; i < parentBox->count(); ++i)
      parents.append(parentBox->itemText(i));
    // Takes the folder queued in prompts; the model box is read only afterwards, when it lists
    // that folder's files.
    dialog->ChooseFolder();
    for (int i = 0; i < modelBox->count(); ++i)
      models.append(modelBox->itemText(i));
    // Index 1 is xor.mod, as Buf.mod sorts before it.
    modelBox->setCurrentIndex(1);
    dialog->ConfirmEntries();
  });
  window->Editor().ImportModel();

  EXPECT_EQ(parents, QStringList{QStringLiteral("Gates")});
  EXPECT_EQ(models, (QStringList{QStringLiteral("Buf.mod"), QStringLiteral("xor.mod")}));
  EXPECT_EQ(Shape(window->Doc().Session().Tree()),
            (std::vector<std::string>{"0:Gates", "1:and.mod", "1:or.mod", "1:xor.mod"}));
  EXPECT_TRUE(window->Doc().Session().Folder().HasFile("xor.mod"));
  EXPECT_TRUE(window->Doc().Session().Modified());
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST_F(MainWindowTest, ACancelledImportChangesNothing) {
  OpenGatesLibrary();
  QTimer::singleShot(0, [&] { window->Editor().ImportDialog()->reject(); });
  window->Editor().ImportModel();
  // The three entries are Gates, and.mod and or.mod, as opened.
  EXPECT_EQ(window->Doc().Session().Tree().TreeOrder().size(), 3u);
  EXPECT_FALSE(window->Doc().Session().Modified());
}

}  // namespace
}  // namespace kalvaro::testing
