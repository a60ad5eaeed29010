// "Check Library" in the window: the same findings as `kalvaro-cli library check`, a line
// chosen shows what it is about, and an open that finds faults says so in the status bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <string>
#include <vector>

#include "model/formats/library_check.h"
#include "model/formats/library_file.h"
#include "viewer/check/library_check_panel.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

class CheckPanel : public MainWindowTest {
 protected:
  // "and.mod" uses "half", which the library does not pack; "bad.mod" does not read;
  // "lone.mod" nothing reaches; the entry "ghost.mod" names no file.
  std::string OpenFaultyLibrary() {
    const std::string path = PutLibrary(
        "faulty.mtr", {{"and.mod", ModelFile("and", {"half"})},
                       {"bad.mod", "not a model"},
                       {"lone.mod", ModelFile("lone")},
                       {"ListModel.tre", "Gates\r\n\tand.mod\r\n\tbad.mod\r\n\tghost.mod\r\n"}});
    window->OpenAtStart({path});
    window->Checker().FinishOfferedCheck();  // the check the open offers runs on its own thread
    prompts.Clear();
    return path;
  }

  std::vector<std::string> PanelLines() const {
    std::vector<std::string> lines;
    const QListWidget* list = window->Checker().Dock()->Findings();
    for (int i = 0; i < list->count(); ++i)
      lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  void Choose(const std::string& start) {
    QListWidget* list = window->Checker().Dock()->Findings();
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text().toStdString().starts_with(start)) {
        emit list->itemActivated(list->item(i));
        return;
      }
    }
    ADD_FAILURE() << "no line starts with " << start;
  }
};

TEST_F(CheckPanel, ListsWhatTheCommandLineCheckFinds) {
  const std::string path = OpenFaultyLibrary();
  Trigger("CheckLibrary");
  ASSERT_TRUE(window->Checker().Dock()->isVisible());

  std::vector<std::string> expected;
  for (const LibraryFinding& finding :
       CheckLibrary(ContentsOf(ReadLibraryFile(path), path)).Findings)
    expected.push_back(finding.Line());
  const std::vector<std::string> lines = PanelLines();
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("fault: damaged model: " + path + ": bad.mod")) << lines[0];
  EXPECT_EQ(lines[1],
            "fault: missing used model: and.mod uses \"half\", but the library packs no "
            "\"half.mod\"");
  EXPECT_EQ(lines[2], "warning: dangling tree entry: line 4 \"ghost.mod\" names no packed file");
  EXPECT_EQ(lines[3],
            "warning: unreached model: \"lone.mod\" is named by no tree entry and no used "
            "models list; Save would drop it");
  EXPECT_EQ(window->Checker().Dock()->Summary()->text(), "2 faults, 2 warnings:");
}

TEST_F(CheckPanel, ChoosingALineShowsWhatItIsAbout) {
  OpenFaultyLibrary();
  Trigger("CheckLibrary");

  Choose("warning: dangling tree entry");
  EXPECT_EQ(SelectedText(), "ghost.mod");
  Choose("fault: missing used model");
  EXPECT_EQ(SelectedText(), "and.mod");
  EXPECT_EQ(window->Doc().CurrentModelName(), "and.mod");
  Choose("warning: unreached model");
  EXPECT_EQ(window->Doc().CurrentModelName(), "lone.mod");
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(CheckPanel, AnOpenWithFaultsOffersTheCheck) {
  QLabel* notice = window->Checker().Notice();
  window->OpenAtStart({PutLibrary(
      "clean.mtr", {{"one.mod", ModelFile("one")}, {"ListModel.tre", "Top\r\n\tone.mod\r\n"}})});
  window->Checker().FinishOfferedCheck();
  EXPECT_FALSE(notice->isVisible());

  OpenFaultyLibrary();
  ASSERT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), "This library has 2 faults. <a href=\"check\">Check Library</a>");
  emit notice->linkActivated(QStringLiteral("check"));
  EXPECT_TRUE(window->Checker().Dock()->isVisible());
  EXPECT_FALSE(notice->isVisible());
}

// The check follows the library as the window holds it: an import's file is checked too.
TEST_F(CheckPanel, ChecksTheLibraryAsItStandsNow) {
  OpenGatesLibrary();
  window->Doc().Session().Folder().WriteFile("broken.mod", "garbage");
  Trigger("CheckLibrary");
  const std::vector<std::string> lines = PanelLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with("fault: damaged model: ")) << lines.front();
  EXPECT_NE(lines.front().find("broken.mod"), std::string::npos);
}

}  // namespace
}  // namespace kalvaro::testing
