// Copying the demo's counter from one window and pasting it into another window's library:
// the flip-flop it uses comes along, a flip-flop of other bytes is a conflict the user
// settles, and the paste is one edit undo takes back.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTableWidget>

#include "library/document.h"
#include "library/model_tree.h"
#include "support/demo_library.h"
#include "viewer/dialogs/paste_conflicts_dialog.h"
#include "viewer/editing/model_clipboard.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/tree_context_menu.h"
#include "viewer/window/main_window_fixture.h"
#include "viewer/window/modal_watch.h"

namespace kalvaro::testing {
namespace {

// None stands for a paste that must show no dialog. Keep and Replace both accept the dialog and
// differ only in the mark on its row.
enum class Choice { None, Keep, Replace, Cancel };

struct PasteRow {
  const char* name;
  bool otherDff;  // the target holds a DFF.mod of other bytes
  Choice choice;  // what the conflicts dialog is answered
  bool pasted;    // the counter arrived
  // Whether the target's DFF.mod has the demo's bytes once the paste is over.
  bool dffFromDemo;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PasteRow. It makes failures show the row's name instead of raw bytes.
void PrintTo(const PasteRow& row, std::ostream* out) {
  *out << row.name;
}

// Returns a copy of the file's bytes. The name has to be a file of the demo, since the result of
// the lookup is dereferenced at once.
std::string DemoFile(const std::string& name) {
  const LibraryImage& demo = DemoLibrary();
  return std::string(demo.Content(*demo.FindFile(name)));
}

class ModelClipboardTest : public MainWindowTest, public ::testing::WithParamInterface<PasteRow> {
 protected:
  // The window of the fixture shows the demo; a second one a library of gates.
  void SetUp() override {
    window->OpenAtStart({KALVARO_DEMO_LIBRARY});
    // The second window gets prompts and a working folder of its own, so neither answers nor files
    // mix with those of the fixture's window.
    target = std::make_unique<MainWindow>(targetPrompts,
                                          std::make_unique<WorkingFolder>(Scratch("target-work")));
    target->show();
  }

  void OpenTarget(bool otherDff) {
    // A suffix is enough to make the bytes differ under the same name, which is what counts as a
    // conflict. Without it the two files are identical and there is nothing to ask.
    const std::string dff = DemoFile("DFF.mod") + (otherDff ? "changed" : "");
    target->OpenAtStart({PutLibrary("gates.mtr", {{"Mux2.mod", DemoFile("Mux2.mod")},
                                                  {"DFF.mod", dff},
                                                  {"ListModel.tre", "Gates\r\n\tMux2.mod\r\n"}})});
  }

  std::string TargetFile(const std::string& name) const {
    return target->Doc().Session().ReadStoredFile(name);
  }
  bool TargetHas(const std::string& name) const {
    return target->Doc().Session().Folder().HasFile(name);
  }

  // Declared before the window that is built on it: members are destroyed in reverse order, so the
  // prompts outlive the window.
  ScriptedUserPrompts targetPrompts;
  std::unique_ptr<MainWindow> target;
};

TEST_P(ModelClipboardTest, PastesTheCounterWithItsFlipFlop) {
  const PasteRow& row = GetParam();
  OpenTarget(row.otherDff);
  window->TreeView()->Select(Entry("Counter4.mod"));
  Find<QAction>("CopyModels")->trigger();
  ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(ModelClipboard::kMimeType));

  // The selected entry is where the paste goes, so the group is selected first.
  target->TreeView()->Select(target->Doc().Session().Tree().FindText(QStringLiteral("Gates")));
  std::vector<QString> conflicts;
  // Has to be in place before the paste is triggered. The dialog is modal and holds up the trigger
  // until this callback accepts or rejects it; the conflicts it lists are collected on the way.
  ModalWatch watch([&](QWidget& modal) {
    auto* dialog = qobject_cast<PasteConflictsDialog*>(&modal);
    if (dialog == nullptr) return;
    for (int r = 0; r < dialog->Table()->rowCount(); ++r)
      conflicts.push_back(dialog->Table()->item(r, 0)->text());
    // The flip-flop is the only conflict, so row 0 is the one to settle.
    dialog->SetReplaced(0, row.choice == Choice::Replace);
    if (row.choice == Choice::Cancel)
      dialog->reject();
    else
      dialog->accept();
  });
  target->findChild<QAction*>(QLatin1String("PasteModels"))->trigger();
  EXPECT_EQ(watch.Shown(), row.choice != Choice::None);
  if (row.choice != Choice::None) EXPECT_EQ(conflicts, std::vector<QString>{"DFF.mod"});

  EXPECT_EQ(TargetHas("Counter4.mod"), row.pasted);
  // Compared as a truth value because both outcomes are valid. In ConflictKept the target still
  // has the bytes ending in "changed", so the files differ; in ConflictReplaced they are equal.
  EXPECT_EQ(TargetFile("DFF.mod") == DemoFile("DFF.mod"), row.dffFromDemo);
  // A cancelled paste made no edit, so the undo and redo below do not apply to it.
  if (!row.pasted) return;
  EXPECT_EQ(TargetFile("Counter4.mod"), DemoFile("Counter4.mod"));
  EXPECT_TRUE(target->Doc().Session().Modified());
  EXPECT_FALSE(window->Doc().Session().Modified()) << "the copy leaves its library alone";

  target->findChild<QAction*>(QLatin1String("EditUndo"))->trigger();
  EXPECT_FALSE(TargetHas("Counter4.mod"));
  // One undo takes back counter and flip-flop together. The target is then as it was opened, with
  // a DFF.mod equal to the demo's only if the row did not ask for other bytes.
  EXPECT_EQ(TargetFile("DFF.mod") == DemoFile("DFF.mod"), !row.otherDff);
  target->findChild<QAction*>(QLatin1String("EditRedo"))->trigger();
  EXPECT_TRUE(TargetHas("Counter4.mod"));
  EXPECT_EQ(TargetFile("DFF.mod") == DemoFile("DFF.mod"), row.dffFromDemo);
}

// A drag from one window's tree dropped on the other's copies, as a paste on the entry does.
using ClipboardWindows = ModelClipboardTest;

// GoogleTest does not let TEST_F and TEST_P share a suite name, so the alias supplies a second
// name for the same fixture. This test has no row, so it must not call GetParam.
TEST_F(ClipboardWindows, ADragToAnotherWindowsTreeCopiesTheModel) {
  OpenTarget(false);
  const QModelIndex counter = Entry("Counter4.mod");
  // The model's mimeData passes ownership to its caller. The data must outlive both events below,
  // which hold only a pointer to it.
  std::unique_ptr<QMimeData> data(window->TreeView()->model()->mimeData({counter}));
  window->Clipboard().FillDrag(counter, *data);
  ModelTreeView& tree = *target->TreeView();
  const QModelIndex gates = target->Doc().Session().Tree().FindText(QStringLiteral("Gates"));
  // visualRect gives viewport coordinates, which is also what events sent to the viewport use.
  const QPoint at = tree.visualRect(gates).center();
  // As the platform delivers it: the drag enters the viewport, then drops.
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &drop);
  EXPECT_EQ(TargetFile("Counter4.mod"), DemoFile("Counter4.mod"));
  // Looked up again after the drop, since an index taken earlier need not survive a change of the
  // tree.
  const QModelIndex pasted =
      target->Doc().Session().Tree().FindText(QStringLiteral("Counter4.mod"));
  ASSERT_TRUE(pasted.isValid());
  EXPECT_EQ(ModelTree::Text(pasted.parent()), QStringLiteral("Gates"));
  EXPECT_TRUE(Entry("Counter4.mod").isValid()) << "the source keeps its entry";
}

// ConflictReplaced, traced: the target starts with altered bytes, the dialog lists DFF.mod, and
// replacing it leaves the demo's bytes. Undo brings the altered ones back and redo the demo's
// again.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModelClipboardTest,
    ::testing::Values(PasteRow{"SameFlipFlop", false, Choice::None, true, true},
                      PasteRow{"ConflictKept", true, Choice::Keep, true, false},
                      PasteRow{"ConflictReplaced", true, Choice::Replace, true, true},
                      PasteRow{"ConflictCancelled", true, Choice::Cancel, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What a window of another program put there pastes the same: the clipboard carries the files.
TEST_F(MainWindowTest, AClipboardOfModelFilesPastesWithoutTheWindowItCameFrom) {
  // The clipboard data has the form of a whole library file: settings lines, the model files, and
  // a ListModel.tre that names the entries to paste.
  const std::string bytes =
      WriteLibraryBytes(DemoLibrary().SettingsLines,
                        {{"DFF.mod", DemoFile("DFF.mod")}, {"ListModel.tre", "DFF.mod\r\n"}});
  // This library has a group but no models, so a DFF.mod found afterwards can only come from the
  // paste.
  window->OpenAtStart({PutLibrary("empty.mtr", {{"ListModel.tre", "Gates\r\n"}})});
  QMimeData data;
  data.setData(ModelClipboard::kMimeType, QByteArray::fromStdString(bytes));
  window->Clipboard().PasteData(data);
  EXPECT_EQ(window->Doc().Session().ReadStoredFile("DFF.mod"), DemoFile("DFF.mod"));
  EXPECT_TRUE(window->Doc().Session().Tree().FindText(QStringLiteral("DFF.mod")).isValid());
}

// A group's context menu writes it as a library of its own: its models with what they use.
TEST_F(MainWindowTest, ExportGroupAsLibraryWritesTheGroupWithWhatItsModelsUse) {
  window->OpenAtStart({KALVARO_DEMO_LIBRARY});
  window->TreeView()->Select(Entry("Counters"));
  const std::string path = PathToUtf8(Scratch("counters.mtr"));
  prompts.Choose(path);
  QAction* item = nullptr;
  // The action is picked by object name and triggered directly, so no menu has to pop up and block
  // the test.
  for (QAction* action : window->findChild<TreeContextMenu*>()->Menu().actions())
    if (action->objectName() == QLatin1String("TreeExportGroup")) item = action;
  ASSERT_NE(item, nullptr);
  item->trigger();
  const LibraryImage part = ReadLibraryFile(path);
  std::vector<std::string> names;
  for (const LibraryChunk& chunk : part.Files)
    names.push_back(chunk.Name);
  // DFF.mod is in the file because Counter4.mod uses it, yet the tree checked next does not list
  // it: what a model needs comes along without an entry of its own.
  EXPECT_EQ(names, (std::vector<std::string>{"Counter4.mod", "DFF.mod", "ListModel.tre"}));
  EXPECT_EQ(part.Content(*part.FindFile("ListModel.tre")), "Counters\r\n\tCounter4.mod\r\n");
  EXPECT_EQ(part.Content(*part.FindFile("DFF.mod")), DemoFile("DFF.mod"));
}

}  // namespace
}  // namespace kalvaro::testing
