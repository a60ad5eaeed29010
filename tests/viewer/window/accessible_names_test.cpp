/*
 * Walks the accessibility tree of the main window and its dialogs, and fails where an object that
 * can be focused or acted on has no accessible name. The walk runs once, in the constructor of
 * NamelessObjects, so a window has to be on show before it is checked. Dialogs that block their
 * caller are checked from a timer started beforehand, which then rejects them so that the call
 * returns; the others are shown without blocking and walked directly.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "viewer/dialogs/about_dialog.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/import_model_dialog.h"
#include "viewer/dialogs/parts_dialog.h"
#include "viewer/dialogs/structure_window.h"
#include "viewer/publish/export_library_dialog.h"

namespace kalvaro {
namespace {

using testing::MainWindowTest;

// What a screen reader would meet without a name: every object it can reach that takes the
// focus or offers an action, named by its role, class and object name, with the names of
// the objects above it.
class NamelessObjects {
 public:
  explicit NamelessObjects(QObject* root) { Walk(QAccessible::queryAccessibleInterface(root), ""); }
  const std::vector<std::string>& Found() const { return found_; }

 private:
  static bool Reachable(QAccessibleInterface& object) {
    const QAccessible::State state = object.state();
    if (state.invisible || state.offscreen) return false;
    if (state.focusable) return true;
    QAccessibleActionInterface* actions = object.actionInterface();
    return actions != nullptr && !actions->actionNames().isEmpty();
  }

  static std::string Describe(QAccessibleInterface& object) {
    // An accessible object need not have a QObject behind it, as with the cells of an item view;
    // it is then described by its role number, `-` and an empty name.
    const QObject* o = object.object();
    return std::to_string(object.role()) + " " + (o ? o->metaObject()->className() : "-") + " '" +
           (o ? o->objectName().toStdString() : "") + "'";
  }

  // Goes depth first. An invisible object ends its branch, while an offscreen one is merely not
  // reported itself: its children are still visited.
  void Walk(QAccessibleInterface* object, const std::string& above) {
    if (object == nullptr || object->state().invisible) return;
    const std::string name = object->text(QAccessible::Name).toStdString();
    const std::string here = above + " > " + (name.empty() ? Describe(*object) : name);
    if (Reachable(*object) && name.empty()) found_.push_back(here);
    // Bounds the work for one object: children from index 2000 on are not visited.
    for (int i = 0; i < object->childCount() && i < 2000; ++i)
      Walk(object->child(i), here);
  }

  std::vector<std::string> found_;
};

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += "\n  " + line;
  return text;
}

class AccessibleNames : public MainWindowTest {
 protected:
  void ExpectAllNamed(QObject* root) {
    const NamelessObjects nameless(root);
    // An EXPECT, not an ASSERT, so the caller goes on after a failure; the timer callbacks below
    // still get to reject their dialog.
    EXPECT_TRUE(nameless.Found().empty()) << "without a name:" << Listed(nameless.Found());
  }
};

// The window as a user finds it after an open, then with every dock it has shown.
TEST_F(AccessibleNames, EveryReachableObjectOfTheWindowAndItsDocksHasAName) {
  OpenGatesLibrary();
  ExpectAllNamed(window.get());
  for (const char* command : {"FindOnPage", "FindInLibrary", "WhereUsed", "CheckLibrary"})
    Trigger(command);
  Find<QDockWidget>("CompareDock")->show();
  QApplication::processEvents();
  ExpectAllNamed(window.get());
}

TEST_F(AccessibleNames, TheDescriptionDialogNamesItsTablesAndTabs) {
  OpenGatesLibrary();
  bool checked = false;
  // Has to be queued before ShowDescription: the callback runs once that call spins an event loop
  // with the dialog open, and the rejection ends the wait.
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(top);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      ExpectAllNamed(dialog);
      checked = true;
      dialog->reject();
    }
  });
  window->Navigator().ShowDescription(0);
  EXPECT_TRUE(checked);
}

TEST_F(AccessibleNames, TheAboutBoxIsNamedThroughout) {
  AboutDialog about;
  about.show();
  ExpectAllNamed(&about);
  const QLabel* picture = nullptr;
  // A plain label takes no focus and offers no action, so the walk passes over a nameless one; the
  // picture's name is therefore checked by itself.
  for (const QLabel* label : about.findChildren<QLabel*>())
    if (!label->pixmap().isNull()) picture = label;
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->accessibleName().isEmpty());
}

TEST_F(AccessibleNames, EveryOtherDialogNamesWhatItOffers) {
  OpenGatesLibrary();
  const QString help =
      QString::fromStdString((std::filesystem::path(KALVARO_SOURCE_DIR) / "docs").string() + "/");
  std::vector<std::unique_ptr<QWidget>> dialogs;
  dialogs.push_back(std::make_unique<ExportLibraryDialog>(prompts, "gates", help));
  dialogs.push_back(std::make_unique<ImportModelDialog>(window->Doc().Session()));
  dialogs.push_back(std::make_unique<PartsDialog>(prompts));
  dialogs.push_back(std::make_unique<StructureWindow>());
  dialogs.push_back(std::make_unique<HelpWindow>(help));
  for (const std::unique_ptr<QWidget>& dialog : dialogs) {
    dialog->show();
    QApplication::processEvents();
    ExpectAllNamed(dialog.get());
  }
}

// The dialogs a command opens and waits on: a timer walks each while it is open.
TEST_F(AccessibleNames, TheExportAndPrintPreviewDialogsAreNamedThroughout) {
  OpenGatesLibrary();
  for (const char* command : {"Export", "PrintPreview"}) {
    bool checked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // No modal dialog is up yet, so the next tick, 20 ms later, tries again.
      if (dialog == nullptr) return;
      ExpectAllNamed(dialog);
      checked = true;
      dialog->reject();
    });
    poll.start(20);
    Trigger(command);
    EXPECT_TRUE(checked) << command;
  }
}

}  // namespace
}  // namespace kalvaro
