// A library file dropped on the window opens as Open would open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

#include "support/row_names.h"
#include "viewer/window/library_drop.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

struct DropRow {
  const char* name;
  std::vector<const char*> urls;
  const char* expected;  // the library taken, "" for none
};

// Needs no window: DroppedLibrary is called directly on hand-made mime data, which keeps these
// rows apart from the event handling tested further down.
class DroppedFiles : public ::testing::TestWithParam<DropRow> {};

TEST_P(DroppedFiles, NameTheFirstLocalLibrary) {
  QMimeData data;
  QList<QUrl> urls;
  for (const char* url : GetParam().urls)
    urls.push_back(QUrl(QString::fromLatin1(url)));
  data.setUrls(urls);
  EXPECT_EQ(DroppedLibrary(&data), QString::fromLatin1(GetParam().expected));
}

// The rows fix the choice: the extension counts in either case, a file that is not a library is
// passed over, and the first library wins. Of notes.txt, a.mtr and b.mtr the answer is a.mtr. A
// library at a web address gives none, like an empty list.
INSTANTIATE_TEST_SUITE_P(
    Rows, DroppedFiles,
    ::testing::Values(DropRow{"Library", {"file:///data/gates.mtr"}, "/data/gates.mtr"},
                      DropRow{"UpperCaseExtension", {"file:///data/GATES.MTR"}, "/data/GATES.MTR"},
                      DropRow{
                          "FirstLibraryAmongOthers",
                          {"file:///data/notes.txt", "file:///data/a.mtr", "file:///data/b.mtr"},
                          "/data/a.mtr"},
                      DropRow{"ModelFileOnly", {"file:///data/and.mod"}, ""},
                      DropRow{"RemoteLibrary", {"https://example.com/gates.mtr"}, ""},
                      DropRow{"NoUrls", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class LibraryDropTest : public MainWindowTest {
 protected:
  std::string OtherLibrary() {
    return PutLibrary("other.mtr", {{"x.mod", ModelFile("x")}, {"ListModel.tre", "x.mod\r\n"}});
  }

  // Enter, then drop at pos of target; whether the drag was welcome.
  static bool Drop(QWidget* target, const std::string& path, QPoint pos = {10, 10}) {
    // The events hold a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Mirrors a real drag, where a target that refuses the enter event gets no drop.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return true;
  }
};

TEST_F(LibraryDropTest, ALibraryDroppedOnTheWindowOpens) {
  OpenGatesLibrary();
  const std::string other = OtherLibrary();
  EXPECT_TRUE(Drop(window.get(), other));
  EXPECT_EQ(window->Doc().Session().LibraryPath(), other);
  EXPECT_EQ(SelectedText(), "x.mod");
}

// Dropped on the tree it opens too, and moves no entry.
TEST_F(LibraryDropTest, ALibraryDroppedOnTheTreeOpens) {
  const std::string gates = OpenGatesLibrary();
  const std::string other = OtherLibrary();
  ModelTreeView* tree = window->TreeView();
  // An item view takes drops on its viewport. The point lies in the middle of or.mod, where a
  // dragged entry could land too, so the unmodified session shows that the tree was left alone.
  EXPECT_TRUE(Drop(tree->viewport(), other, tree->visualRect(Entry("or.mod")).center()));
  EXPECT_EQ(window->Doc().Session().LibraryPath(), other);
  EXPECT_FALSE(window->Doc().Session().Modified());
}

TEST_F(LibraryDropTest, UnsavedChangesAreAskedAboutFirst) {
  const std::string gates = OpenGatesLibrary();
  window->Doc().Session().SetModified(true);
  prompts.Clear();
  prompts.AnswerWith(Answer::Cancel);
  // True although the opening is cancelled: the result tells whether the enter event was accepted,
  // which comes before the question is put.
  EXPECT_TRUE(Drop(window.get(), OtherLibrary()));
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Save changes to " + gates + "?"}));
  EXPECT_EQ(window->Doc().Session().LibraryPath(), gates);
  EXPECT_TRUE(window->Doc().Session().Modified());
  window->Doc().Session().SetModified(false);
}

TEST_F(LibraryDropTest, OtherFilesAreRefused) {
  const std::string gates = OpenGatesLibrary();
  // The file is never created, since Scratch makes folders alone, and those just for names without
  // an extension. The refusal therefore rests on the name, not the content.
  EXPECT_FALSE(Drop(window.get(), PathToUtf8(Scratch("notes.txt"))));
  EXPECT_EQ(window->Doc().Session().LibraryPath(), gates);
}

}  // namespace
}  // namespace kalvaro::testing
