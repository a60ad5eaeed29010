// Several libraries at once: each window holds its own library, working folder, undo history
// and modified flag; they share the recent libraries; closing one leaves the others whole.
#include "viewer/window/window_set.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "library/document.h"
#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "viewer/resume/recent_libraries.h"
#include "viewer/resume/resume_feature.h"
#include "viewer/window/main_window.h"
#include "viewer/window/object_names.h"

namespace kalvaro::testing {
namespace {

// Opens copies of the demo library through one WindowSet and checks what its windows keep apart
// and what they share. The set gets two factories: one returns settings on a single ini file in a
// scratch directory, the other a new scripted prompts object whose raw pointer the fixture also
// keeps. A test uses that pointer to queue an answer, and must do so before the action that asks.
class WindowSetTest : public ::testing::Test {
 protected:
  WindowSetTest()
      : windows_(
            [this] { return std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat); },
            [this] {
              auto prompts = std::make_unique<ScriptedUserPrompts>();
              prompts_.push_back(prompts.get());
              return prompts;
            }) {}

  QString SettingsFile() const { return scratch_.filePath(QStringLiteral("settings.ini")); }

  // Without copy options, copy_file throws when the target exists, so a test can use each name
  // only once.
  std::string CopyOfDemo(const std::string& name) const {
    const std::filesystem::path path =
        scratch_.filePath(QString::fromStdString(name)).toStdString();
    std::filesystem::copy_file(KALVARO_DEMO_LIBRARY, path);
    return path.string();
  }

  static std::filesystem::path FolderOf(MainWindow& window) {
    return window.Doc().Session().Folder().Path();
  }

  // Declaration order matters here: windows_ is built last and destroyed first, so the directory
  // and the list that its factories reach through this outlive it.
  QTemporaryDir scratch_;
  // Borrowed pointers in the order the factory ran, so front() belongs to the first prompts made.
  // An entry must not be used once its owner is gone.
  std::vector<ScriptedUserPrompts*> prompts_;
  WindowSet windows_;
};

TEST_F(WindowSetTest, EachWindowHoldsItsOwnLibraryAndClosingOneKeepsTheOther) {
  MainWindow& first = windows_.Open({CopyOfDemo("a.mtr")});
  MainWindow& second = windows_.Open({CopyOfDemo("b.mtr")});
  ASSERT_EQ(windows_.Windows().size(), 2u);
  EXPECT_NE(FolderOf(first), FolderOf(second));
  EXPECT_TRUE(first.Doc().Session().LibraryPath().ends_with("a.mtr"));
  EXPECT_TRUE(second.Doc().Session().LibraryPath().ends_with("b.mtr"));

  // An edit in one is undone there and marks that one alone.
  ViewSettings settings = first.Doc().Settings();
  // Flipping the present value makes this a real change whatever the default is.
  settings.ShowGrid = !settings.ShowGrid;
  first.Doc().EditSettings(settings, "Show Grid");
  EXPECT_TRUE(first.Doc().Session().Modified());
  EXPECT_FALSE(second.Doc().Session().Modified());
  EXPECT_FALSE(second.Doc().Session().UndoText().has_value());

  // Both paths are read before the close, because the reference first dangles once that window is
  // deleted.
  const std::filesystem::path kept = FolderOf(second);
  const std::filesystem::path gone = FolderOf(first);
  prompts_.front()->AnswerWith(Answer::No);  // closing asks whether to save the change
  first.close();
  // A deferred deletion waits for an event loop, and none runs here. Delivering it now lets the
  // checks below see the window and its folder gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(windows_.Windows().size(), 1u);
  EXPECT_EQ(windows_.Windows()[0], &second);
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(second.Doc().CurrentModelName(), "Top.mod");
}

TEST_F(WindowSetTest, OpenInNewWindowMakesAnotherWindowThatSharesTheRecentLibraries) {
  const std::string own = CopyOfDemo("a.mtr");
  MainWindow& first = windows_.Open({own});
  const std::string other = CopyOfDemo("b.mtr");
  prompts_.front()->Choose(other);
  first.findChild<QAction*>(QLatin1String(object_names::kOpenInNewWindow))->trigger();
  ASSERT_EQ(windows_.Windows().size(), 2u);
  MainWindow& second = *windows_.Windows()[1];
  EXPECT_EQ(second.Doc().Session().LibraryPath(), other);
  EXPECT_EQ(first.Doc().Session().LibraryPath(), own);
  // The first window's menu of recent libraries offers what the second opened.
  auto* recent = first.findChild<QMenu*>(QLatin1String(object_names::kOpenRecent));
  ASSERT_NE(recent, nullptr);
  // The menu is never shown in this test, so the signal is sent by hand, and the actions are read
  // only after it.
  emit recent->aboutToShow();
  QStringList offered;
  for (const QAction* action : recent->actions())
    offered << action->text();
  EXPECT_TRUE(offered.join(QLatin1Char('\n')).contains(QStringLiteral("b.mtr")))
      << offered.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kalvaro::testing
