/*
 * Opens the manual's pages in the help window and checks where the window ends up: its page, its
 * caption, its history and its closing keys. Those tests use the real pages of the source tree, so
 * renaming a page or changing its title there breaks them. The folder search at the end is tested
 * apart, on temporary folders that hold only an empty contents page. When it finds no manual it
 * still gives a folder, and the window then reports the missing page by its full path.
 */
#include "viewer/dialogs/help_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <string>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// The manual as the source tree holds it; the build copies this folder beside the program.
// The source folder comes from the build, since __FILE__ may be relative (compiler caches).
QString SourceHelpFolder() {
  // The slash at the end is needed, as file names are appended to the folder without one.
  const std::filesystem::path docs = std::filesystem::path(KALVARO_SOURCE_DIR) / "docs";
  return QString::fromStdString(docs.lexically_normal().string()) + QLatin1Char('/');
}

struct TopicRow {
  const char* name;
  HelpTopic topic;
  // A pointer to the method, so that one test body serves each of the show commands and a command
  // wired to the wrong page fails in its own row.
  void (HelpWindow::*show)();
  const char* file;
  const char* title;
};

class HelpTopicPages : public ::testing::TestWithParam<TopicRow> {};

TEST_P(HelpTopicPages, OpensItsPageOfTheManual) {
  HelpWindow window(SourceHelpFolder());
  (window.*GetParam().show)();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(HelpTopicFile(GetParam().topic).toStdString(), GetParam().file);
  // Compared as text and not as QUrl, so a failure prints both addresses readably.
  EXPECT_EQ(window.CurrentPage().toString().toStdString(),
            QUrl::fromLocalFile(SourceHelpFolder() + GetParam().file).toString().toStdString());
  EXPECT_EQ(window.Browser()->documentTitle().toStdString(), GetParam().title);
  // The caption is built from the title inside the page, not from the file name or the topic.
  EXPECT_EQ(window.windowTitle().toStdString(), std::string("Kalvaro Help - ") + GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HelpTopicPages,
    ::testing::Values(
        TopicRow{"Contents", HelpTopic::Contents, &HelpWindow::ShowContents, "contents.html",
                 "Contents"},
        TopicRow{"Index", HelpTopic::Index, &HelpWindow::ShowIndex, "index.html", "Index"},
        TopicRow{"Introduction", HelpTopic::Introduction, &HelpWindow::ShowIntroduction,
                 "introduction.html", "Introduction"},
        TopicRow{"FutureInTovrin", HelpTopic::FutureInTovrin, &HelpWindow::ShowFutureInTovrin,
                 "future-in-tovrin.html", "Future in Tovrin software"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpWindow, FollowsLinksBetweenPagesAndGoesBack) {
  HelpWindow window(SourceHelpFolder());
  window.ShowContents();
  // What a click on the contents page's link does.
  window.Browser()->setSource(
      window.CurrentPage().resolved(QUrl(QStringLiteral("shortcuts.html"))));
  // The relative link replaces only the last part of the current address: contents.html becomes
  // shortcuts.html in the same folder.
  EXPECT_EQ(window.CurrentPage().toString().toStdString(),
            QUrl::fromLocalFile(SourceHelpFolder() + "shortcuts.html").toString().toStdString());
  EXPECT_EQ(window.windowTitle().toStdString(), "Kalvaro Help - Keyboard shortcuts");
  window.Browser()->backward();
  // Going back works only if the first page entered the browser's history as well.
  EXPECT_EQ(window.CurrentPage().toString().toStdString(),
            QUrl::fromLocalFile(SourceHelpFolder() + "contents.html").toString().toStdString());
}

TEST(HelpWindow, MissingPageSaysSoAndNamesIt) {
  QTemporaryDir empty;
  const QString folder = empty.path() + QLatin1Char('/');
  HelpWindow window(folder);
  window.ShowIndex();
  EXPECT_TRUE(window.isVisible());
  const QString text = window.Browser()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("was not found"))) << text.toStdString();
  // The path is shown to the user, so it is expected with the separators of the platform.
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder + "index.html"))) << text.toStdString();
  // The notice has no title of its own, so the caption is left without the dash and the page name.
  EXPECT_EQ(window.windowTitle().toStdString(), "Kalvaro Help");
}

struct CloseKeyRow {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class HelpWindowCloseKeys : public ::testing::TestWithParam<CloseKeyRow> {};

// Pressed where the reader's focus is, the page, as a dialog's keys would be.
TEST_P(HelpWindowCloseKeys, CloseTheWindowFromThePage) {
  HelpWindow window(SourceHelpFolder());
  window.ShowContents();
  // Focus takes effect only in an active window, so this wait has to come before setFocus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Browser()->setFocus();
  // The key goes to the browser, a child widget, which must not swallow it before the window can
  // act on it.
  QTest::keyClick(window.Browser(), GetParam().key, GetParam().modifiers);
  EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpWindowCloseKeys,
                         ::testing::Values(CloseKeyRow{"Escape", Qt::Key_Escape, Qt::NoModifier},
                                           CloseKeyRow{"CtrlW", Qt::Key_W, Qt::ControlModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program folder laid out as the build tree (help beside the program) or as an install
// (bin/ and share/kalvaro/help/ side by side).
class HelpFolderSearch : public ::testing::Test {
 protected:
  QString Path(const QString& relative) const { return root_.path() + QLatin1Char('/') + relative; }
  void AddContents(const QString& folder) {
    // mkpath creates the parents too, so a page in bin/help also brings the bin folder into being.
    ASSERT_TRUE(QDir().mkpath(Path(folder)));
    QFile page(Path(folder) + QStringLiteral("/contents.html"));
    // The file stays empty: it only has to exist for the folder to count as a manual.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  QString Program() const { return Path(QStringLiteral("bin")); }

  QTemporaryDir root_;
};

TEST_F(HelpFolderSearch, HelpBesideTheProgramComesFirst) {
  // Both places hold a manual here, so the result shows which of the two wins.
  AddContents(QStringLiteral("bin/help"));
  AddContents(QStringLiteral("share/kalvaro/help"));
  EXPECT_EQ(FindHelpFolder(Program()), Path(QStringLiteral("bin/help/")));
}

TEST_F(HelpFolderSearch, InstalledHelpIsFoundFromTheBinFolder) {
  ASSERT_TRUE(QDir().mkpath(Program()));
  AddContents(QStringLiteral("share/kalvaro/help"));
  // Compared as text: the result must be free of ".." steps and end in a slash.
  EXPECT_EQ(FindHelpFolder(Program()), Path(QStringLiteral("share/kalvaro/help/")));
}

TEST_F(HelpFolderSearch, NoManualAnywhereGivesTheFolderBesideTheProgram) {
  ASSERT_TRUE(QDir().mkpath(Program()));
  // The folder given does not exist; it is where the help window will then say that its page is
  // missing.
  EXPECT_EQ(FindHelpFolder(Program()), Path(QStringLiteral("bin/help/")));
}

}  // namespace
}  // namespace kalvaro
