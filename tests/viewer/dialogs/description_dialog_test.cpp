/*
 * Fills the description dialog from components and reads its two lists back as rows of text. Some
 * components are built by hand to isolate one rule, others come from parsed page lines or the demo
 * library, which ties the dialog to what the reader really delivers. The remaining tests cover the
 * dialog alone: its opening state, the splitting of a value text, and the changed titles under
 * which reports reuse it.
 */
#include "viewer/dialogs/description_dialog.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "support/demo_library.h"
#include "support/row_names.h"

// Lets gtest print a QString as text in a failure. It stands outside the project's namespace
// because gtest finds it by argument-dependent lookup, which searches the namespace of QString,
// the global one.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;
using Rows = std::vector<DescriptionDialog::Row>;

// A list with nothing in it still shows one blank row, so "empty" is this value and not a vector
// of size zero.
const Rows kEmptyRow = {{QString(), QString()}};

SymbolElement Element(ElementKind kind, std::string text) {
  SymbolElement element;
  element.Kind = kind;
  element.Texts = {std::move(text)};
  return element;
}

// The order of texts matters: they become Vars in turn, and the last one is treated differently
// from those before it.
PlacedComponent Component(std::int32_t kindCode, std::vector<SymbolElement> elements,
                          std::vector<std::string> texts) {
  PlacedComponent c;
  c.Name = "BOX";
  c.KindCode = kindCode;
  c.Elements = ComponentElements(std::move(elements));
  for (std::string& text : texts)
    c.Vars.push_back({std::move(text), false, UnitPoint{}});
  return c;
}

struct DescriptionRow {
  const char* name;
  PlacedComponent component;
  Rows pins;
  Rows values;
};

class DescriptionRowsTest : public ::testing::TestWithParam<DescriptionRow> {};

TEST_P(DescriptionRowsTest, ListsPinsAndValueTexts) {
  DescriptionDialog dialog;
  // The component fills both lists at once, so each row states both, and a text that strays into
  // the wrong list fails.
  FillComponentDescription(dialog, GetParam().component);
  EXPECT_EQ(dialog.PinRows(), GetParam().pins);
  EXPECT_EQ(dialog.ValueRows(), GetParam().values);
}

PlacedComponent ThreePins() {
  // Pins counted apart from the other elements: the rectangle and the label do not number.
  return Component(5,
                   {Element(ElementKind::Pin, "a"), Element(ElementKind::Rectangle, "x"),
                    Element(ElementKind::Pin, "b"), Element(ElementKind::PinLabel, "y"),
                    Element(ElementKind::Pin, "c")},
                   {});
}

// Value rows are every text but the last, and only for a positive kind code: kind 3 with "T=1",
// "W", "V" lists T and W, while kinds 0 and -21 list nothing. A text without an equals sign keeps
// an empty value.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescriptionRowsTest,
    ::testing::Values(
        DescriptionRow{"three_pins", ThreePins(), {{"1", "a"}, {"2", "b"}, {"3", "c"}}, kEmptyRow},
        DescriptionRow{"no_pin", Component(5, {Element(ElementKind::Rectangle, "")}, {}), kEmptyRow,
                       kEmptyRow},
        DescriptionRow{
            "part_value_left_out", Component(5, {}, {"D=10", "U1"}), kEmptyRow, {{"D", "10"}}},
        DescriptionRow{"part_three_texts",
                       Component(3, {}, {"T=1", "W", "V"}),
                       kEmptyRow,
                       {{"T", "1"}, {"W", ""}}},
        DescriptionRow{"kind_0_lists_no_value", Component(0, {}, {"D=10", "U1"}), kEmptyRow,
                       kEmptyRow},
        DescriptionRow{"negative_kind_lists_no_value", Component(-21, {}, {"Hi", "255", "0"}),
                       kEmptyRow, kEmptyRow},
        DescriptionRow{"non_ascii_pin_name",
                       Component(5, {Element(ElementKind::Pin, "R\xC2\xB5")}, {}),
                       {{"1", QStringLiteral("R\u00B5")}},
                       kEmptyRow}));

TEST(DescriptionDialog, CaptionNamesTheComponent) {
  DescriptionDialog dialog;
  PlacedComponent c = Component(5, {}, {});
  c.Name = "Counter\xC3\xA9";
  FillComponentDescription(dialog, c);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Description Structure [Counter\u00E9]"));
}

TEST(DescriptionDialog, PinNamesComeFromAParsedSymbol) {
  // One component that places one symbol with two pins; the rectangle before them must not shift
  // their numbers.
  const std::vector<std::string> lines = {
      "5,0,-1,0,0,0,300,200,0,0,0,0,0,0,0,0,0",
      "0;5;20,20,0,0;0,0,0;0;",
      "BOX,3,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,IN,1,0,0,0,0,0,0,0;0,5,5,5;"
      "7,OUT,2,0,0,0,0,0,0,0;25,5,20,5;",
  };
  const Page page = ParsePage(lines, "pins.mod", 5, MakeTextMeasure(96));
  DescriptionDialog dialog;
  // at() throws if the parser gave no component, where operator[] would be undefined behaviour.
  FillComponentDescription(dialog, page.Data.Components.at(0));
  EXPECT_EQ(dialog.PinRows(), (Rows{{"1", "IN"}, {"2", "OUT"}}));
}

// The demo flip-flop on the counter's page: its outputs Q and /Q share the name Q, and the
// second differs by the bar the sheet draws over it.
TEST(DescriptionDialog, BarredPinNameListsWithAnOverline) {
  const Page page = ReadModelPage(testing::DemoModel("Counter4"), 10, MakeTextMeasure(96));
  const auto& components = page.Data.Components;
  const auto dff = std::find_if(components.begin(), components.end(),
                                [](const PlacedComponent& c) { return c.Name == "DFF"; });
  // Must be an ASSERT, since the iterator is dereferenced below.
  ASSERT_NE(dff, components.end());
  DescriptionDialog dialog;
  FillComponentDescription(dialog, *dff);
  EXPECT_EQ(dialog.PinRows(),
            (Rows{{"1", "D"}, {"2", "CLK"}, {"3", "Q"}, {"4", QStringLiteral("Q\u0305")}}));
}

TEST(DescriptionDialog, OpensOnThePinListWithItsTitlesAndWidths) {
  DescriptionDialog dialog;
  EXPECT_EQ(dialog.size(), QSize(396, 300));
  QTabWidget* pages = dialog.Pages();
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), "Value List");
  EXPECT_EQ(pages->tabText(1), "Pin List");
  // The second tab is the one in front when the dialog opens, although the value list comes first
  // in the tab order.
  EXPECT_EQ(pages->currentWidget(), dialog.PinList());
  struct Titles {
    QTableWidget* list;
    QString key, value;
  };
  // Both tables share the column widths and differ only in their titles; the blank at the end of
  // "Value " is part of the title.
  for (const Titles& t :
       {Titles{dialog.ValueList(), "Name", "Value"}, Titles{dialog.PinList(), "Value ", "Name"}}) {
    EXPECT_EQ(t.list->horizontalHeaderItem(0)->text(), t.key);
    EXPECT_EQ(t.list->horizontalHeaderItem(1)->text(), t.value);
    EXPECT_EQ(t.list->columnWidth(0), 179);
    EXPECT_EQ(t.list->columnWidth(1), 194);
  }
  EXPECT_EQ(dialog.ValueRows(), kEmptyRow);
  EXPECT_EQ(dialog.PinRows(), kEmptyRow);
}

struct RowTextRow {
  const char* name;
  QString text;
  QString key;
  QString value;
};

class RowTextTest : public ::testing::TestWithParam<RowTextRow> {};

TEST_P(RowTextTest, KeyIsTheTextBeforeTheFirstEquals) {
  DescriptionDialog dialog;
  // The dialog starts with a blank row, and one added row must take its place: a result of two
  // rows would fail here.
  dialog.AddValueRow(GetParam().text);
  EXPECT_EQ(dialog.ValueRows(), (Rows{{GetParam().key, GetParam().value}}));
}

// Only the first equals sign splits, so "a=b=c" gives "a" and "b=c". Either side may be empty, and
// a text without the sign is all key.
INSTANTIATE_TEST_SUITE_P(Rows, RowTextTest,
                         ::testing::Values(RowTextRow{"plain", "D=10", "D", "10"},
                                           RowTextRow{"second_equals_in_value", "a=b=c", "a",
                                                      "b=c"},
                                           RowTextRow{"no_equals", "U1", "U1", ""},
                                           RowTextRow{"only_equals", "=", "", ""},
                                           RowTextRow{"empty_key", "=x", "", "x"}));

TEST(DescriptionDialog, ReportsReuseItWithTheirOwnTitlesAndNoPinList) {
  DescriptionDialog dialog;
  dialog.SetCaption("List of model uses by [Top.mod]:");
  dialog.SetValueTabCaption("Model uses:");
  dialog.SetValueColumnTitles(QStringLiteral("N\u00B0"), "Model name");
  // The pin list is the tab in front at the start, so hiding it must also bring the value list
  // forward.
  dialog.HidePinList();
  // Given two arguments, the row takes key and value as they are, with no splitting at an equals
  // sign.
  dialog.AddValueRow("1", "Top");
  dialog.AddValueRow("2", "Counter");
  EXPECT_EQ(dialog.windowTitle(), "List of model uses by [Top.mod]:");
  EXPECT_EQ(dialog.Pages()->tabText(0), "Model uses:");
  // The tab is hidden and not removed, so the index 1 stays valid.
  EXPECT_FALSE(dialog.Pages()->isTabVisible(1));
  EXPECT_EQ(dialog.Pages()->currentWidget(), dialog.ValueList());
  EXPECT_EQ(dialog.ValueList()->horizontalHeaderItem(0)->text(), QStringLiteral("N\u00B0"));
  EXPECT_EQ(dialog.ValueRows(), (Rows{{"1", "Top"}, {"2", "Counter"}}));
}

}  // namespace
}  // namespace kalvaro
