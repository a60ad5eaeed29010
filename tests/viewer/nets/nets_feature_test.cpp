// Nets in the window on the demo library: what pointing at a wire or a pin tells, the
// highlight a click, the keyboard or the menus light, the nets report, and the connections in
// a part's description.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "model/nets/component_pins.h"
#include "model/nets/net_lookup.h"
#include "model/nets/net_text.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/nets/net_overlay.h"
#include "viewer/nets/nets_feature.h"
#include "viewer/nets/nets_report.h"
#include "viewer/window/main_window_fixture.h"
#include "viewer/window/modal_watch.h"

namespace kalvaro::testing {
namespace {

// LitAt compares for exact equality, so this must match the colour the highlight is drawn in.
const QColor kHighlight(255, 140, 0);

class NetsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    window->resize(1000, 700);
    window->OpenAtStart({KALVARO_DEMO_LIBRARY});
    ASSERT_EQ(window->Doc().CurrentModelName(), "Top.mod");
    // Lets events queued by the resize and the opening run before a test works out points on the
    // sheet.
    QApplication::processEvents();
  }

  // Selecting the entry alone does not put its page on show; ShowSelectedModel does that.
  void ShowModel(const char* entry) {
    window->TreeView()->Select(Entry(entry));
    window->Navigator().ShowSelectedModel();
    QApplication::processEvents();
  }

  NetsFeature& Nets() const { return window->Nets(); }
  // Net indexes, such as the one Highlighted gives, count into this lookup's list and hold only
  // for the page on show.
  const NetLookup& Lookup() const { return window->Doc().Nets(); }
  const std::vector<PlacedComponent>& Components() const {
    return window->Doc().CurrentPage().Data.Components;
  }
  std::size_t Part(const std::string& reference) const {
    for (std::size_t i = 0; i < Components().size(); ++i)
      if (ComponentReference(Components()[i]) == reference) return i;
    // A function that returns a value cannot use a fatal assertion, so the test is marked as
    // failed and goes on with part 0.
    ADD_FAILURE() << "no part " << reference;
    return 0;
  }
  QString Panel() const { return Find<QLabel>("NetPanel")->text(); }

  // The pin labelled "U2.Y" on the page on show.
  NetPin Pin(const std::string& label) const {
    // Searches the nets only, so a pin without a connection is reported as missing even if its
    // part is on the page.
    for (const Net& net : Lookup().Nets().Nets)
      for (const NetPin& pin : net.Pins)
        if (PinText(pin, Components()) == label) return pin;
    ADD_FAILURE() << "no pin " << label << " on a net";
    return {};
  }
  // A view point on the pin's line, half way from where wires meet it to the body.
  QPoint OnPin(const std::string& label) const {
    // Subtracting the scroll offset turns page positions into view positions: a line from x = 100
    // to 120 on a page scrolled by 30 gives 110 - 30 = 80. The point goes stale on a zoom, scroll
    // or page change and must then be asked for again.
    const SheetSegment line = Lookup().PinLine(Pin(label));
    const Page& page = window->Doc().CurrentPage();
    return QPoint(static_cast<int>((line.From.X + line.To.X) / 2 - page.State.ScrollX),
                  static_cast<int>((line.From.Y + line.To.Y) / 2 - page.State.ScrollY));
  }
  void Click(QPoint at) {
    SendToSheet(QEvent::MouseMove, at);
    SendToSheet(QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendToSheet(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  std::set<std::string> HighlightedPins() const {
    std::set<std::string> pins;
    // With nothing lit the set is empty; returning here also keeps the empty optional from being
    // dereferenced below.
    if (!Nets().Highlighted()) return pins;
    for (const NetPin& pin : Lookup().Nets().Nets.at(*Nets().Highlighted()).Pins)
      pins.insert(PinText(pin, Components()));
    return pins;
  }
  bool LitAt(QPoint at) const {
    // The grab renders the sheet at once, so no repaint has to be awaited. Its picture is in
    // device pixels: at a ratio of 1.5 the point (40, 20) is read at (60, 30).
    const QImage picture = window->Sheet()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    return picture.pixelColor(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio))) == kHighlight;
  }
};

TEST_F(NetsTest, PointingAtAPinOrItsWireNamesTheNet) {
  window->Sheet()->ZoomToFit();
  SendToSheet(QEvent::MouseMove, OnPin("U2.Y"));
  EXPECT_EQ(Panel(), QStringLiteral("Net CLKG: 2 pins, 2 wires"));
  SendToSheet(QEvent::MouseMove, OnPin("U1.A"));
  EXPECT_EQ(Panel(), QStringLiteral("Net CLK: 2 pins, 1 wire"));
  // The corner has no wire or pin under it, so the panel must go empty again.
  SendToSheet(QEvent::MouseMove, QPoint(2, 2));
  EXPECT_EQ(Panel(), QString());
  EXPECT_FALSE(Nets().Highlighted());
}

// The CLKG label on U2's output and the one at the counter's clock join one net.
TEST_F(NetsTest, AClickLightsTheWholeNetUntilEscOrAClickElsewhere) {
  window->Sheet()->ZoomToFit();
  const QPoint pin = OnPin("U2.Y");
  // Taken before the click, so that the colour found afterwards can only come from the highlight.
  EXPECT_FALSE(LitAt(pin));
  Click(pin);
  EXPECT_EQ(HighlightedPins(), (std::set<std::string>{"U2.Y", "CNT1.CLK"}));
  EXPECT_TRUE(LitAt(pin));
  EXPECT_TRUE(LitAt(OnPin("CNT1.CLK")));
  EXPECT_FALSE(LitAt(OnPin("U1.A")));
  EXPECT_FALSE(Lookup().ConnectorsOf(*Nets().Highlighted()).empty());

  QTest::keyClick(window->Sheet(), Qt::Key_Escape);
  EXPECT_FALSE(Nets().Highlighted());
  EXPECT_FALSE(LitAt(pin));

  Click(pin);
  ASSERT_TRUE(Nets().Highlighted());
  Click(QPoint(2, 2));
  EXPECT_FALSE(Nets().Highlighted());
}

TEST_F(NetsTest, CounterClockLightsTheFirstFlipFlopOnly) {
  ShowModel("Counter4.mod");
  window->Sheet()->ZoomToFit();
  Click(OnPin("U1.Y"));
  EXPECT_EQ(HighlightedPins(), (std::set<std::string>{"U1.Y", "FF0.CLK"}));
  EXPECT_EQ(Panel(), QStringLiteral("Net N1: 2 pins, 1 wire"));
}

TEST_F(NetsTest, AnotherPageOrZoomKeepsNoStaleHighlight) {
  window->Sheet()->ZoomToFit();
  Click(OnPin("U2.Y"));
  const std::optional<std::size_t> lit = Nets().Highlighted();
  ASSERT_TRUE(lit);
  window->Sheet()->ZoomIn();
  EXPECT_EQ(Nets().Highlighted(), lit) << "a zoom step keeps the net";
  // OnPin is called afresh because the zoom step has moved the pin.
  EXPECT_TRUE(LitAt(OnPin("U2.Y")));
  ShowModel("Counter4.mod");
  EXPECT_FALSE(Nets().Highlighted());
}

// With the keyboard's cursor on a part, each use steps to its next pin's net.
TEST_F(NetsTest, HighlightNetStepsThroughTheCursorPartsPins) {
  const std::size_t u2 = Part("U2");
  window->Sheet()->setFocus();
  window->Sheet()->SetKeyboardCursor(static_cast<int>(u2));
  std::vector<std::set<std::string>> seen;
  // U2 has three pins on nets, A, B and Y, so the fourth use shows the wrap back to A.
  for (int i = 0; i < 4; ++i) {
    Trigger("HighlightNet");
    seen.push_back(HighlightedPins());
  }
  EXPECT_EQ(seen[0], (std::set<std::string>{"U1.Y", "U2.A"}));
  EXPECT_EQ(seen[1], (std::set<std::string>{"RUN.Y", "U2.B"}));
  EXPECT_EQ(seen[2], (std::set<std::string>{"U2.Y", "CNT1.CLK"}));
  EXPECT_EQ(seen[3], seen[0]) << "round to the first pin again";
  // Stepping by keyboard adds the pin in brackets, which tells which of the part's pins led to the
  // net.
  EXPECT_EQ(Panel(), QStringLiteral("Net N1: 2 pins, 1 wire (U2.A)"));
}

TEST_F(NetsTest, TheSheetMenuHighlightsTheNetItWasOpenedOn) {
  QAction* item = nullptr;
  for (QAction* action : window->Sheet()->PopupMenu()->actions())
    if (action->text() == QStringLiteral("Highlight Net")) item = action;
  ASSERT_NE(item, nullptr);
  window->Sheet()->ZoomToFit();
  const QPoint pin = OnPin("CNT1.CLK");
  QContextMenuEvent open(QContextMenuEvent::Mouse, pin, window->Sheet()->mapToGlobal(pin));
  // Queued before the event is sent, because the open menu holds sendEvent until it closes.
  // Triggering an action does not close the menu, so the popup is closed by hand.
  QTimer::singleShot(0, [item] {
    item->trigger();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  QApplication::sendEvent(window->Sheet(), &open);
  EXPECT_EQ(HighlightedPins(), (std::set<std::string>{"U2.Y", "CNT1.CLK"}));
}

TEST_F(NetsTest, TheReportListsEveryNetAndCopiesAsTheCommandLinePrintsIt) {
  Trigger("NetsReport");
  NetsReport* report = Nets().Report();
  ASSERT_TRUE(report->isVisible());
  EXPECT_EQ(report->windowTitle(), QStringLiteral("Nets of Top"));
  const PageNets& nets = Lookup().Nets();
  QTableWidget& table = *report->Table();
  // Unconnected pins and dangling wire ends get rows of their own besides the nets.
  EXPECT_EQ(static_cast<std::size_t>(table.rowCount()),
            nets.Nets.size() + nets.UnconnectedPins.size() + nets.DanglingEnds.size());
  EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("CLK"));
  EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("CLK.P, U1.A"));
  EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("1"));
  EXPECT_TRUE(report->Text().startsWith(QStringLiteral("CLK: CLK.P, U1.A; 1 wire\n")));

  // The nets fill the first rows in the order of the lookup's list, so row 3 must light net 3.
  emit table.cellActivated(3, 0);
  EXPECT_EQ(Nets().Highlighted(), std::optional<std::size_t>(3));

  // The report stays open and follows the page on show.
  ShowModel("Counter4.mod");
  EXPECT_EQ(report->windowTitle(), QStringLiteral("Nets of Counter4"));
}

TEST_F(NetsTest, ADescriptionListsWhatEachPinConnectsTo) {
  const std::size_t u2 = Part("U2");
  std::vector<std::vector<QString>> rows;
  // Set up before ShowDescription, since the dialog is modal and can only be read while that call
  // runs. A dialog of another type, or one without a connection list, adds no rows, and the
  // comparison at the end then fails.
  ModalWatch watch([&rows](QWidget& modal) {
    auto* dialog = qobject_cast<DescriptionDialog*>(&modal);
    if (dialog == nullptr || dialog->ConnectionList() == nullptr) return;
    const QTableWidget& list = *dialog->ConnectionList();
    for (int row = 0; row < list.rowCount(); ++row)
      rows.push_back(
          {list.item(row, 0)->text(), list.item(row, 1)->text(), list.item(row, 2)->text()});
    EXPECT_EQ(dialog->Pages()->currentIndex(), 1) << "the pin list stays the tab on show";
  });
  window->Navigator().ShowDescription(static_cast<int>(u2));
  ASSERT_TRUE(watch.Shown());
  // Each row holds the pin, its net and the pin at the net's other end: A lies on N1, which U1.Y
  // drives.
  EXPECT_EQ(rows, (std::vector<std::vector<QString>>{
                      {"A", "N1", "U1.Y"}, {"B", "N2", "RUN.Y"}, {"Y", "CLKG", "CNT1.CLK"}}));
}

}  // namespace
}  // namespace kalvaro::testing
