// What the window shows always belongs to the model on show and to the library open now:
// the page, the block symbol, the tabs, the caption and the messages.
#include <QColor>
#include <QImage>

#include "viewer/window/main_window_fixture.h"
#include "viewer/window/object_names.h"

namespace kalvaro::testing {
namespace {

using namespace object_names;

// A model with a used model and no saved symbol, as imported models often are.
std::string ModelWithoutSavedSymbol(const std::string& self, const std::string& used) {
  ModelFileBuilder builder;
  builder.UsedModel(self).UsedModel(used).Port("A", 11).Port("Y", 12).BlockText(self);
  builder.SymbolExtrasText(0, 0, 0, "");
  builder.Schematic("5,0,-1,0,0,0,400,300,0,0,0");
  builder.Schematic(ComponentLine(0, 5, 20, 20));
  builder.Schematic(BlockSymbol("BOX"));
  return builder.Bytes();
}

// The panel holds a picture with something black drawn in it.
bool PanelShowsASymbol(const BlockSymbolPanel& panel) {
  const QImage& picture = panel.Picture();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == Qt::black) return true;
  return false;
}

class ShownModelTest : public MainWindowTest {
 protected:
  void Show(const char* entry) {
    window->TreeView()->Select(Entry(entry));
    window->Navigator().ShowSelectedModel();
  }

  // Nothing of a model stays on show.
  void ExpectNothingShown(const QString& caption = QStringLiteral("Model Show []")) {
    EXPECT_TRUE(window->Doc().CurrentPage().Data.Components.empty());
    EXPECT_TRUE(window->Doc().CurrentModelName().empty());
    EXPECT_EQ(window->Doc().ShownModel(), nullptr);
    EXPECT_EQ(window->Doc().EntryModel(), nullptr);
    EXPECT_TRUE(window->BlockSymbol()->Picture().isNull());
    EXPECT_EQ(window->Tabs()->count(), 0);
    EXPECT_EQ(Caption(), caption);
  }
};

// With no library open, a model imported without a saved symbol shows under the default
// method: its Data symbol, its tabs and its caption, with no message.
TEST_F(ShownModelTest, AModelWithoutASavedSymbolShowsItsDataSymbol) {
  ASSERT_EQ(window->Doc().Settings().Method, BlockSymbolMethod::Save);
  window->Doc().Session().Folder().WriteFile("mux.mod", ModelWithoutSavedSymbol("mux", "gate"));
  window->Doc().Session().ImportEntries(QModelIndex(), QStringLiteral("Gates"),
                                        QStringLiteral("mux.mod"));
  Show("mux.mod");
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_TRUE(PanelShowsASymbol(*window->BlockSymbol()));
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"mux", "gate"}));
  EXPECT_TRUE(Caption().endsWith(" :Model Show [ mux.mod ]")) << Caption().toStdString();
}

// Switching to the Save method on a model without a saved symbol keeps its own symbol and
// tabs, not the ones of the model shown before.
TEST_F(ShownModelTest, TheSaveMethodFollowsTheModelOnShow) {
  PutLibrary("lib.mtr",
             {{"top.mod", ModelFile("top", {"sub"})},
              {"mux.mod", ModelWithoutSavedSymbol("mux", "gate")},
              {"ListModel.tre", "top.mod\r\nmux.mod\r\n"}},
             ViewSettings{.Method = BlockSymbolMethod::Data});
  window->OpenAtStart({PathToUtf8(Scratch() / "lib.mtr")});
  Show("mux.mod");
  const QImage dataSymbol = window->BlockSymbol()->Picture();
  Trigger(kSave2);
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"mux", "gate"}));
  EXPECT_TRUE(PanelShowsASymbol(*window->BlockSymbol()));
  EXPECT_NE(window->BlockSymbol()->Picture(), dataSymbol) << "the note names the stand-in";
}

// A block symbol that cannot be drawn is told by the model's file and library, the panel
// empties, and the tabs still follow the model.
TEST_F(ShownModelTest, ADamagedSymbolIsToldByLibraryAndFile) {
  ModelFileBuilder damaged;
  damaged.UsedModel("bad").UsedModel("gate").Port("A", 11).BlockText("bad");
  damaged.SymbolExtrasText(0, 0, 0, "").SavedSymbol("BAD,x,20,10;");
  damaged.Schematic("5,-1,-1,0,0,0,400,300,0,0,0");
  const std::string path = PutLibrary("lib.mtr", {{"top.mod", ModelFile("top", {"sub"})},
                                                  {"bad.mod", damaged.Bytes()},
                                                  {"ListModel.tre", "top.mod\r\nbad.mod\r\n"}});
  window->OpenAtStart({path});
  ASSERT_FALSE(window->BlockSymbol()->Picture().isNull());
  Show("bad.mod");
  ASSERT_EQ(prompts.Texts().size(), 1u);
  const std::string message = prompts.Texts().front();
  EXPECT_TRUE(message.starts_with(path + ": bad.mod: ")) << message;
  EXPECT_EQ(message.find(window->Doc().Session().Folder().Path().string()), std::string::npos);
  EXPECT_TRUE(window->BlockSymbol()->Picture().isNull());
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"bad", "gate"}));
}

// New, and opening a library whose tree shows nothing, leave nothing of the library before.
TEST_F(ShownModelTest, NewAndOpenLeaveNothingOfTheLibraryBefore) {
  const std::string empty = PutLibrary("empty.mtr", {{"ListModel.tre", ""}});
  for (const char* command : {kNew1, kOpen}) {
    SCOPED_TRACE(command);
    OpenGatesLibrary();
    ASSERT_EQ(window->Doc().CurrentModelName(), "and.mod");
    ASSERT_GT(window->Tabs()->count(), 0);
    if (std::string_view(command) == kOpen) prompts.Choose(empty);
    Trigger(command);
    ExpectNothingShown();
  }
}

// A save that deletes the file of the model on show takes that model off the screen, so no
// report can name the deleted file (the reports report on the model on show).
TEST_F(ShownModelTest, ASaveThatDeletesTheModelOnShowTakesItOff) {
  OpenGatesLibrary();
  Show("or.mod");
  window->TreeView()->Select(Entry("or.mod"));
  prompts.AnswerWith(Answer::Yes);
  window->Editor().RemoveEntry();
  Trigger(kSave1);
  EXPECT_FALSE(window->Doc().Session().Folder().FindFile("or.mod"));
  // The library stays open: its caption still names it.
  ExpectNothingShown(QString::fromStdString(window->Doc().Session().LibraryPath()) +
                     " :Model Show []");
}

// Refresh removes the deleted model on show: the caption keeps the library and its "* ",
// before and after Undo.
TEST_F(ShownModelTest, ARefreshThatRemovesTheModelOnShowKeepsTheLibraryInTheCaption) {
  const std::string path = OpenGatesLibrary();
  Show("or.mod");
  prompts.AnswerWith(Answer::Yes);
  window->Editor().RemoveEntry();
  Trigger(kRefrech1);
  ASSERT_FALSE(window->Doc().Session().Folder().FindFile("or.mod"));
  const QString caption = QString::fromStdString("* " + path + " :Model Show []");
  ExpectNothingShown(caption);
  Trigger(kEditUndo);
  EXPECT_TRUE(window->Doc().Session().Folder().FindFile("or.mod"));
  EXPECT_EQ(Caption(), caption);
}

// A save that keeps the model on show keeps it on show.
TEST_F(ShownModelTest, ASaveThatKeepsTheModelOnShowKeepsIt) {
  OpenGatesLibrary();
  Show("or.mod");
  window->TreeView()->Select(Entry("and.mod"));
  prompts.AnswerWith(Answer::Yes);
  window->Editor().RemoveEntry();
  Trigger(kSave1);
  EXPECT_EQ(window->Doc().CurrentModelName(), "or.mod");
  EXPECT_FALSE(window->BlockSymbol()->Picture().isNull());
}

}  // namespace
}  // namespace kalvaro::testing
