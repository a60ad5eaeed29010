// File > Open Recent: the list kept in the settings, and the window's use of it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/row_names.h"
#include "viewer/resume/recent_libraries.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// A row is played in a fixed order: all the additions, then all the removals, then one comparison
// with the expected list.
struct RecentRow {
  const char* name;
  std::vector<const char*> added;  // relative to a scratch folder
  std::vector<const char*> removed;
  // Most recent first, the reverse of the order of adding.
  std::vector<const char*> expected;
};

class RecentOrder : public ::testing::TestWithParam<RecentRow> {
 protected:
  // Only builds a path and makes no file, so these rows also show that the list takes paths
  // without looking for the files.
  QString InScratch(const char* name) const { return scratch.filePath(QString::fromLatin1(name)); }

  QTemporaryDir scratch;
};

TEST_P(RecentOrder, KeepsTheMostRecentFirst) {
  // An INI file in the scratch folder keeps the test away from the settings of the user who runs
  // it.
  QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  RecentLibraries recent(&settings);
  for (const char* name : GetParam().added)
    recent.Add(InScratch(name));
  for (const char* name : GetParam().removed)
    recent.Remove(InScratch(name));
  QStringList expected;
  for (const char* name : GetParam().expected)
    expected.push_back(InScratch(name));
  EXPECT_EQ(recent.Paths(), expected);

  // The next start, with settings read again from the file, finds the same list.
  QSettings again(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  EXPECT_EQ(RecentLibraries(&again).Paths(), expected);
}

// Adding a, b and a again gives a, b: the repeated entry moves up and is not doubled. Of ten
// libraries the last eight stay, from 10 down to 3, so 1 and 2 fall off the end. Removing an
// unknown path changes nothing. The folder "sub" is never made, so that spelling must be resolved
// from the text of the path.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecentOrder,
    ::testing::Values(
        RecentRow{"MostRecentFirst", {"a.mtr", "b.mtr", "c.mtr"}, {}, {"c.mtr", "b.mtr", "a.mtr"}},
        RecentRow{"OpenedAgainMovesUp", {"a.mtr", "b.mtr", "a.mtr"}, {}, {"a.mtr", "b.mtr"}},
        // Two spellings of one file are one entry.
        RecentRow{"SameFileOtherSpelling", {"a.mtr", "sub/../a.mtr", "./a.mtr"}, {}, {"a.mtr"}},
        RecentRow{"EightAtMost",
                  {"1.mtr", "2.mtr", "3.mtr", "4.mtr", "5.mtr", "6.mtr", "7.mtr", "8.mtr", "9.mtr",
                   "10.mtr"},
                  {},
                  {"10.mtr", "9.mtr", "8.mtr", "7.mtr", "6.mtr", "5.mtr", "4.mtr", "3.mtr"}},
        RecentRow{"Removed", {"a.mtr", "b.mtr", "c.mtr"}, {"b.mtr"}, {"c.mtr", "a.mtr"}},
        RecentRow{"RemovedUnknown", {"a.mtr"}, {"b.mtr"}, {"a.mtr"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window over settings in a scratch file.
class RecentWindowTest : public MainWindowTest {
 protected:
  // Has to come before the first library is opened, so that the opening is recorded in the scratch
  // file. The window's resumer takes over the settings object.
  void SetUp() override {
    window->Resumer().UseSettings(std::make_unique<QSettings>(
        QString::fromStdString(PathToUtf8(Scratch("settings.ini"))), QSettings::IniFormat));
  }

  // Joins object name and text, as in "RecentLibrary1 &1 <path>", so one comparison covers the
  // order, the numbering and the shortcut digit.
  std::vector<std::string> MenuTexts() const {
    std::vector<std::string> texts;
    for (const QAction* action : Find<QMenu>("OpenRecent")->actions())
      texts.push_back(action->objectName().toStdString() + " " + action->text().toStdString());
    return texts;
  }

  // The menu and the messages show paths with the platform's separators, while the stored paths
  // keep forward slashes.
  static QString Native(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
  }
};

TEST_F(RecentWindowTest, LibrariesOpenedAndSavedAreListedMostRecentFirst) {
  // With no entry yet the whole submenu is disabled; it must be enabled once the list has
  // something in it.
  EXPECT_FALSE(Find<QMenu>("OpenRecent")->menuAction()->isEnabled());
  const std::string gates = OpenGatesLibrary();
  const std::string copy = PathToUtf8(Scratch("copy.mtr"));
  // The answer is laid ready before the command, which asks for the file name while it runs.
  // Saving under the new name counts as a use, so the copy ends up above the library it came from.
  prompts.Choose(copy);
  Trigger("SaveAs1");
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{
                             "RecentLibrary1 &1 " + Native(copy).toStdString(),
                             "RecentLibrary2 &2 " + Native(gates).toStdString(),
                         }));
  EXPECT_TRUE(Find<QMenu>("OpenRecent")->menuAction()->isEnabled());
  // New opens nothing: the list stays.
  Trigger("New1");
  EXPECT_EQ(window->Resumer().Recent().Paths().size(), 2);
}

TEST_F(RecentWindowTest, ARecentEntryOpensItsLibraryOnceChangesAreSettled) {
  const std::string gates = OpenGatesLibrary();
  const std::string other =
      PutLibrary("other.mtr", {{"x.mod", ModelFile("x")}, {"ListModel.tre", "x.mod\r\n"}});
  // Opened after the gates library, so this one is entry 1 and gates is entry 2. The change marked
  // on the next line is what makes the command ask first.
  window->Editor().OpenLibraryFile(QString::fromStdString(other));
  window->Doc().Session().SetModified(true);

  // Cancel must keep the library on show and leave the list alone, since the second attempt below
  // uses the same entry 2 for gates.
  prompts.AnswerWith(Answer::Cancel);
  Find<QAction>("RecentLibrary2")->trigger();
  EXPECT_EQ(window->Doc().Session().LibraryPath(), other);

  prompts.AnswerWith(Answer::No);
  Find<QAction>("RecentLibrary2")->trigger();
  EXPECT_EQ(window->Doc().Session().LibraryPath(), gates);
  EXPECT_EQ(window->Resumer().Recent().Paths().front(), QString::fromStdString(gates));
  // Both answers were used up, so the question was asked on each attempt and not skipped.
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST_F(RecentWindowTest, AMissingLibraryIsToldAndTakenOffTheList) {
  const std::string gone =
      PutLibrary("gone.mtr", {{"x.mod", ModelFile("x")}, {"ListModel.tre", "x.mod\r\n"}});
  const std::string gates = OpenGatesLibrary();
  // Opened last, so it is entry 1. Its file is deleted only afterwards, which leaves it on show
  // while the entry points to nothing.
  window->Editor().OpenLibraryFile(QString::fromStdString(gone));
  std::filesystem::remove(PathFromUtf8(gone));
  prompts.Clear();

  Find<QAction>("RecentLibrary1")->trigger();
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records().front().Kind, PromptRecord::PromptKind::Error);
  EXPECT_EQ(prompts.Records().front().Text, "The library " + Native(gone).toStdString() +
                                                " no longer exists; it is taken off the recent "
                                                "libraries.");
  // The entry left over moves up: gates was number 2 and is now number 1, in its object name and
  // in its text.
  EXPECT_EQ(MenuTexts(),
            (std::vector<std::string>{"RecentLibrary1 &1 " + Native(gates).toStdString()}));
  // The library on show stays.
  EXPECT_EQ(window->Doc().Session().LibraryPath(), gone);
}

}  // namespace
}  // namespace kalvaro::testing
