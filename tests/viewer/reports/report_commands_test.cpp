// The report, print, export and help commands of the main window, driven through its menu
// items on a small library.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/row_names.h"
#include "viewer/dialogs/about_dialog.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/dialogs/export_dialog.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/parts_dialog.h"
#include "viewer/dialogs/structure_window.h"
#include "viewer/window/main_window_fixture.h"
#include "viewer/window/modal_watch.h"

namespace kalvaro::testing {
namespace {

using kalvaro::testing::PrintTo;

// A model "top" using "and" and "or", with an AND part of three pins and a NOT part without;
// its page holds two components sharing the symbol BOX, one NOT and two input ports.
std::string ReportModel() {
  // ReportModel's parts come out again in the Structure test: the part made with 102 and pins 3,
  // 5, 7 is shown as "AND " and the one made with 108 as "NOT ". The first argument of
  // ComponentLine picks a symbol by its place among the BlockSymbol lines below, counted from 0,
  // so both lines with 0 share BOX and the line with 1 uses NOT. Reordering the symbols changes
  // what the parts list shows.
  ModelFileBuilder builder;
  builder.UsedModel("top").UsedModel("and").UsedModel("or");
  builder.Part("U1", 102, {3, 5, 7}).Part("U2", 108);
  builder.Port("A0", 11).BlockText("top").SymbolExtrasText(0, 0, 0, "");
  builder.SavedSymbol(BlockSymbol("top"));
  builder.Schematic("5,4,-1,0,0,0,400,300,0,0,0");
  builder.Schematic(ComponentLine(0, 5, 20, 20));
  builder.Schematic(ComponentLine(0, 5, 60, 20));
  builder.Schematic(ComponentLine(1, 7, 100, 20));
  builder.Schematic("2;-11;20,60,0,0;0,0,0;1,1,A0,0,0;");
  builder.Schematic("2;-11;20,80,0,0;0,0,0;1,1,A1,0,0;");
  builder.Schematic(BlockSymbol("BOX"));
  builder.Schematic(BlockSymbol("NOT"));
  builder.Schematic(BlockSymbol("IN"));
  return builder.Bytes();
}

// Each test starts with an empty main window and calls ShowTop when its command needs a model. The
// window and the scripted prompts come from MainWindowTest, so dialogs that go through the prompts
// are recorded instead of waiting for a user.
class ReportCommands : public MainWindowTest {
 protected:
  // Opens the library and shows "top" as a click on its entry does.
  void ShowTop() {
    // The tab in ListModel.tre puts top.mod below the heading Models. The library also holds
    // and.mod, which the tree does not list, and it has no or.mod although top names "or" as used.
    window->OpenAtStart(
        {PutLibrary("reports.mtr", {{"top.mod", ReportModel()},
                                    {"and.mod", ModelFile("and")},
                                    {"ListModel.tre", "Models\r\n\ttop.mod\r\n"}})});
    window->TreeView()->Select(Entry("top.mod"));
    window->Navigator().ShowSelectedModel();
    // Whatever opening the library recorded is dropped here, so a later count such as
    // ErrorTexts().size() == 1 speaks of the tested command alone.
    prompts.Clear();
  }

  // Keeps the order in which the errors were shown and passes over prompts of other kinds, so a
  // question or a file choice does not upset a test that expects no error.
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> errors;
    for (const PromptRecord& record : prompts.Records())
      if (record.Kind == PromptRecord::PromptKind::Error) errors.push_back(record.Text);
    return errors;
  }
};

std::vector<std::string> ListTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i)
    texts.push_back(list.item(i)->text().toStdString());
  return texts;
}

// Menu items and the tool buttons that share them.
struct EnablingRow {
  // Becomes the last part of the test's name, so it must be unique among the rows and made of
  // letters and digits.
  const char* name;
  // Object name of the QAction, by which the fixture finds it.
  const char* action;
  const char* button;  // nullptr: no tool button
  // The state expected when no model is selected; with "top" selected every row must be enabled.
  bool withoutSelection;
};

class Enabling : public ReportCommands, public ::testing::WithParamInterface<EnablingRow> {};

// Checks the item in three states: the empty window, a selected model, and the tree emptied again.
// The last one catches an item that is enabled by a selection but never goes back.
TEST_P(Enabling, FollowsTheTreeSelection) {
  const EnablingRow& row = GetParam();
  // Reads the action and, where the row names a tool button, also demands that the button agrees
  // with it. As this runs at each stage, a button that lags behind its menu item fails at the
  // stage where they part.
  auto enabled = [&] {
    const bool action = Find<QAction>(row.action)->isEnabled();
    if (row.button != nullptr) {
      EXPECT_EQ(Find<QToolButton>(row.button)->isEnabled(), action) << row.button;
    }
    return action;
  };
  EXPECT_EQ(enabled(), row.withoutSelection) << "at start";
  ShowTop();
  EXPECT_TRUE(enabled()) << "with top selected";
  Trigger("New1");
  EXPECT_EQ(enabled(), row.withoutSelection) << "after New emptied the tree";
}

// Only the three commands with a tool button need a selection. Model Uses stays enabled without
// one and then does nothing, which a test further down covers.
INSTANTIATE_TEST_SUITE_P(
    Rows, Enabling,
    ::testing::Values(EnablingRow{"ModelUses", "ModelUses1", nullptr, true},
                      EnablingRow{"Structure", "ModelStructbyGates1", "ToolButton_structmodel",
                                  false},
                      EnablingRow{"PartsUses", "Partsuses1", "ToolButton_partsUses", false},
                      EnablingRow{"PortsUses", "PortsUses1", "ToolButton_portuses", false},
                      EnablingRow{"Print", "Print1", nullptr, true},
                      EnablingRow{"PrintSetup", "PrintSetup1", nullptr, true},
                      EnablingRow{"PrintPreview", "PrintPreview", nullptr, true},
                      EnablingRow{"Export", "Export", nullptr, true},
                      EnablingRow{"Contents", "Contents1", nullptr, true},
                      EnablingRow{"About", "About1", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportCommands, ModelUsesListsTheUsedModelsOfTheModelOnShow) {
  ShowTop();
  std::vector<DescriptionDialog::Row> rows;
  QString caption;
  // The callback runs while the dialog is open, so the rows and the title are copied out there and
  // compared after the command has returned. A failed ASSERT inside the lambda leaves only the
  // lambda; the test itself goes on to the checks below.
  const ModalWatch watch([&](QWidget& modal) {
    auto* dialog = qobject_cast<DescriptionDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    rows = dialog->ValueRows();
    caption = dialog->windowTitle();
  });
  Trigger("ModelUses1");
  ASSERT_TRUE(watch.Shown());
  EXPECT_EQ(caption.toStdString(), "List of model uses by [top.mod]:");
  // The rows are numbered from 1 and follow the order of the UsedModel calls, with the model
  // itself first because the fixture names it first.
  const std::vector<DescriptionDialog::Row> expected{{"1", "top"}, {"2", "and"}, {"3", "or"}};
  EXPECT_EQ(rows, expected);
}

// ShowTop is left out on purpose: the item is enabled in an empty window, so the command itself
// has to cope with no model, opening no dialog and giving no message.
TEST_F(ReportCommands, ModelUsesWithoutAModelOnShowDoesNothing) {
  const ModalWatch watch;
  Trigger("ModelUses1");
  EXPECT_FALSE(watch.Shown());
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(ReportCommands, StructureShowsThePartsAndNamesTheSelectedTab) {
  ShowTop();
  // The modal must be the very object that Reports() hands out, because the grid and the title are
  // read through Structure() after the dialog has closed.
  const ModalWatch watch([&](QWidget& modal) { EXPECT_EQ(&modal, window->Reports().Structure()); });
  Trigger("ModelStructbyGates1");
  ASSERT_TRUE(watch.Shown());
  const QTableWidget& grid = *window->Reports().Structure()->StringGrid();
  std::vector<std::vector<std::string>> cells;
  for (int r = 0; r < grid.rowCount(); ++r)
    cells.push_back({grid.item(r, 0)->text().toStdString(), grid.item(r, 1)->text().toStdString(),
                     grid.item(r, 2)->text().toStdString()});
  // Part numbers have two digits and the names a trailing blank. Each pin is written with a blank
  // before it, so three pins give "[ 3 5 7]" and none gives "[]".
  const std::vector<std::vector<std::string>> expected{{"Part 01", "AND ", "Pins=[ 3 5 7]"},
                                                       {"Part 02", "NOT ", "Pins=[]"}};
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(window->Reports().Structure()->windowTitle().toStdString(),
            "Model Structur by Gates: top");
}

// The page places BOX twice and NOT once, and the list must show two entries, not three. The
// symbol IN is on the page too but belongs to the ports, so it must not appear here.
TEST_F(ReportCommands, PartsUsesListsEachSymbolOfThePageOnShowOnce) {
  ShowTop();
  const ModalWatch watch([&](QWidget& modal) { EXPECT_EQ(&modal, window->Reports().Parts()); });
  Trigger("Partsuses1");
  ASSERT_TRUE(watch.Shown());
  const PartsDialog& dialog = *window->Reports().Parts();
  EXPECT_EQ(ListTexts(*dialog.ListParts()), (std::vector<std::string>{"BOX", "NOT"}));
  EXPECT_EQ(dialog.ListCaption()->text().toStdString(), "List Parts");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Parts uses by:top");
  // The dialog keeps the symbol's own text beside the list; its first element has to match the
  // first name, BOX.
  EXPECT_EQ(dialog.ElementLines().front(), BlockSymbol("BOX"));
}

TEST_F(ReportCommands, PortsUsesListsEveryPortOfThePageOnShow) {
  ShowTop();
  const ModalWatch watch;
  Trigger("PortsUses1");
  ASSERT_TRUE(watch.Shown());
  // Ports are shown in the same Parts() dialog as the parts, so the caption and the title have to
  // be set anew by each command. Unlike the symbols, which are listed once, both ports appear,
  // each under its own name.
  const PartsDialog& dialog = *window->Reports().Parts();
  EXPECT_EQ(ListTexts(*dialog.ListParts()), (std::vector<std::string>{"In[A0]", "In[A1]"}));
  EXPECT_EQ(dialog.ListCaption()->text().toStdString(), "List Ports");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Ports uses by:top");
}

// Gives the printing and exporting tests a folder of their own that is removed with the fixture,
// so no output outlives a test.
class PrintCommands : public ReportCommands {
 protected:
  QString Target(const char* name) const { return scratch.filePath(QLatin1String(name)); }
  QTemporaryDir scratch;
};

TEST_F(PrintCommands, PrintWritesThePageOnShowToThePrinter) {
  ShowTop();
  // PDF output to a file needs no installed printer. The reference is kept to compare addresses
  // after the command, which would show a printer that was replaced while printing.
  QPrinter& printer = window->Publisher().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Target("page.pdf"));
  Trigger("Print1");
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{});
  QFile pdf(Target("page.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The symbols go on paper as bitmap tiles; a page with nothing drawn holds none.
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));
  EXPECT_EQ(&window->Publisher().Printer(), &printer) << "one printer for the window's whole life";
}

TEST_F(PrintCommands, PrintWithoutAPrinterShowsWhyAndWritesNothing) {
  ShowTop();
  window->Publisher().Printer().setOutputFormat(QPrinter::PdfFormat);
  window->Publisher().Printer().setOutputFileName(QString());
  Trigger("Print1");
  // The count is asserted, not just expected, because the next line indexes the first entry.
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_NE(ErrorTexts()[0].find("Cannot print"), std::string::npos);
}

TEST_F(PrintCommands, ExportOffersTheModelsNameAndWritesTheChosenFile) {
  ShowTop();
  QString offered;
  const ModalWatch watch([&](QWidget& modal) {
    auto* dialog = qobject_cast<ExportDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    // The offered path is read before it is overwritten. It must end in the model's name with
    // .png, while the path set next ends in .svg, so finding "<svg" in the result shows that the
    // chosen ending decides the format.
    offered = dialog->FilePath();
    dialog->SetFilePath(Target("page.svg"));
    dialog->accept();
  });
  Trigger("Export");
  ASSERT_TRUE(watch.Shown());
  EXPECT_TRUE(offered.endsWith(QStringLiteral("/top.png"))) << offered.toStdString();
  QFile svg(Target("page.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST_F(PrintCommands, PreviewOpensOnTheWindowsPrinter) {
  ShowTop();
  // The printer is set to write a PDF before the command runs, so the preview does not depend on a
  // printer being installed on the machine.
  window->Publisher().Printer().setOutputFormat(QPrinter::PdfFormat);
  window->Publisher().Printer().setOutputFileName(Target("preview.pdf"));
  const ModalWatch watch(
      [](QWidget& modal) { EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&modal), nullptr); });
  Trigger("PrintPreview");
  EXPECT_TRUE(watch.Shown());
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{});
}

// A help folder of its own with one page per topic, titled after its file.
class HelpCommands : public ReportCommands {
 protected:
  // The window already exists when this body runs, since the base fixture is built first. The page
  // for the About box is left out here; the test of its absence depends on that.
  HelpCommands() {
    for (HelpTopic topic : {HelpTopic::Contents, HelpTopic::Index, HelpTopic::Introduction,
                            HelpTopic::FutureInTovrin}) {
      // Each file is closed at the end of its turn of the loop, which puts its text on disk before
      // any test opens the page.
      QFile page(Folder() + HelpTopicFile(topic));
      // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does not
      // allow that.
      EXPECT_TRUE(page.open(QIODevice::WriteOnly));
      page.write(QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>")
                     .arg(HelpTopicFile(topic))
                     .toUtf8());
    }
    window->Help().SetHelpFolder(Folder());
  }
  // The slash at the end matters: file names are appended to this text directly.
  QString Folder() const { return help.path() + QLatin1Char('/'); }
  QTemporaryDir help;
};

struct HelpRow {
  const char* name;
  const char* action;
  HelpTopic topic;
};

class HelpItem : public HelpCommands, public ::testing::WithParamInterface<HelpRow> {};

// Checks both the address and the title. The fixture wrote the file's name as the title of each
// page, so a matching title shows that the page was really loaded, not just its address noted.
TEST_P(HelpItem, OpensItsTopicsPage) {
  Trigger(GetParam().action);
  // This local hides the fixture's folder of the same name; Folder() still uses the member.
  HelpWindow* help = window->Help().ManualWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const QString file = HelpTopicFile(GetParam().topic);
  EXPECT_EQ(help->CurrentPage(), QUrl::fromLocalFile(Folder() + file));
  EXPECT_EQ(help->Browser()->documentTitle(), file);
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpItem,
                         ::testing::Values(HelpRow{"Contents", "Contents1", HelpTopic::Contents},
                                           HelpRow{"Index", "SearchforHelpOn1", HelpTopic::Index},
                                           HelpRow{"Introduction", "HowtoUseHelp1",
                                                   HelpTopic::Introduction},
                                           HelpRow{"Future", "future1", HelpTopic::FutureInTovrin}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second topic must reuse the window of the first: the pointer stays the same and only its
// page changes.
TEST_F(HelpCommands, OneHelpWindowServesEveryTopic) {
  Trigger("Contents1");
  HelpWindow* first = window->Help().ManualWindow();
  Trigger("future1");
  EXPECT_EQ(window->Help().ManualWindow(), first);
  EXPECT_EQ(first->CurrentPage(),
            QUrl::fromLocalFile(Folder() + HelpTopicFile(HelpTopic::FutureInTovrin)));
}

// The fixture wrote only the four topic pages, so the text of the About box is missing. The
// command must then name the missing file in a single error and open no box.
TEST_F(HelpCommands, AboutWithoutItsPageGivesTheErrorAndShowsNoBox) {
  const ModalWatch watch;
  Trigger("About1");
  EXPECT_FALSE(watch.Shown());
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_NE(ErrorTexts()[0].find(kProgrammedByFile), std::string::npos) << ErrorTexts()[0];
}

TEST_F(HelpCommands, AboutWithItsPageShowsTheBox) {
  QFile page(Folder() + QString::fromLatin1(kProgrammedByFile));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("{\\rtf1\\ansi Written by the Kalvaro team.\\par}");
  // Closed by hand because the variable lives until the end of the test; without this the text
  // could still be in the buffer when the command reads the file.
  page.close();
  QString text;
  const ModalWatch watch([&](QWidget& modal) {
    auto* box = qobject_cast<AboutDialog*>(&modal);
    ASSERT_NE(box, nullptr);
    text = box->ProgrammedBy->toPlainText();
  });
  Trigger("About1");
  ASSERT_TRUE(watch.Shown());
  // The paragraph mark in the RTF may leave white space at the end, hence the trimming. The
  // comparison also shows that no control words reach the reader.
  EXPECT_EQ(text.trimmed().toStdString(), "Written by the Kalvaro team.");
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kalvaro::testing
