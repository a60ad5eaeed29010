#pragma once
// The sheet view on a page of its own, for the sheet view's tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "library/document.h"
#include "library/user_prompts.h"
#include "support/page_lines.h"
#include "viewer/sheet/sheet_view.h"

// Failure messages show texts, not their UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace kalvaro {

inline const std::string kBox =
    "BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";
inline const std::string kCounter =
    "COUNTER,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";

// Component 0 and 1 overlap; component 2 is a sub-model standing alone. The wire is held at
// scale 5 off the grid.
inline std::vector<std::string> PageLines(int sheetWidth = 300, int sheetHeight = 200) {
  return {
      "5,2,0,0,0,0," + std::to_string(sheetWidth) + "," + std::to_string(sheetHeight) +
          ",0,0,0,0,0,0,0,0,0",
      "0;5;20,20,0,0;0,0,0;0;",
      "0;5;30,25,0,0;0,0,0;0;",
      "1;600;100,100,0,0;0,0,0;0;",
      "1;0;7,12;33,12;",
      kBox,
      kCounter,
  };
}

// side x side gates 30 units apart in four orientations on a sheet of sheet units, each
// with two texts shown and a wire from its output (every fifth a bus).
inline std::vector<std::string> GatePageLines(int side, int sheet) {
  const int count = side * side;
  std::vector<std::string> lines{"5," + std::to_string(count - 1) + "," +
                                 std::to_string(count - 1) + ",0,0,0," + std::to_string(sheet) +
                                 "," + std::to_string(sheet) + ",0,0,0,0,0,0,0,0,1"};
  const char* orientations[] = {"0,0,0", "1,0,0", "0,1,0", "0,0,1"};
  for (int i = 0; i < count; ++i) {
    const int x = 20 + (i % side) * 30, y = 20 + (i / side) * 30;
    lines.push_back(std::to_string(i % 3) + ";5;" + std::to_string(x) + "," + std::to_string(y) +
                    ",0,0;" + orientations[i % 4] + ";2,1,U" + std::to_string(i) +
                    ",0,-5,1,D=" + std::to_string(i % 7) + ",0,25;");
  }
  for (int i = 0; i < count; ++i) {
    const int x = 40 + (i % side) * 30, y = 30 + (i / side) * 30;
    lines.push_back("2;" + std::string(i % 5 == 0 ? "0" : "1") + ";" + std::to_string(x) + "," +
                    std::to_string(y) + ";" + std::to_string(x + 5) + "," + std::to_string(y) +
                    ";" + std::to_string(x + 5) + "," + std::to_string(y + 15) + ";");
  }
  for (int s = 0; s < 3; ++s)
    lines.push_back(testing::GateSymbol(s));
  return lines;
}

class SheetViewTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  void Show(const std::vector<std::string>& lines, QSize size = QSize(400, 300)) {
    document =
        std::make_unique<Document>(prompts, nullptr, MakeTextMeasure(QWidget().logicalDpiY()));
    document->ChangeSettings(settings);
    view = std::make_unique<SheetView>(*document);
    document->SetPage(ParsePage(lines, "test.mod", settings.Zoom, view->Measure()));
    view->resize(size);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->ShowLoadedPage();
  }

  const PixelRect& Bounds(int i) const { return Shown().Data.Components.at(i).Bounds; }
  static QPoint Centre(const PixelRect& r) {
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  QPoint InView(QPoint sheet) const {
    return sheet - QPoint(Shown().State.ScrollX, Shown().State.ScrollY);
  }

  // Sent as the window system delivers a move with no button down (QTest's own move would
  // take the point (0, 0) for the widget's centre).
  void MoveTo(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), view->mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
  }

  // What a real double-click delivers: a click, a press, the double-click, a release.
  void DoubleClick(QPoint p) {
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, p);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, p);
  }

  bool WaitForScroll(int x, int y) {
    return QTest::qWaitFor([&] { return Shown().State.ScrollX == x && Shown().State.ScrollY == y; },
                           2000);
  }

  const Page& Shown() const { return document->CurrentPage(); }
  int Zoom() const { return document->Settings().Zoom; }

  ScriptedUserPrompts prompts;
  ViewSettings settings;  // the settings Show starts with
  std::unique_ptr<Document> document;
  std::unique_ptr<SheetView> view;
};

}  // namespace kalvaro
