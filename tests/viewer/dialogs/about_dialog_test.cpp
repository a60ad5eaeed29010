/*
 * Checks the about box from its parts up to the whole: the formatting of the memory figures, the
 * parsing of the system's memory text, the dialog's fixed contents, and the loading of its rich
 * text page. The page tests share a fixture that writes the page into a temporary folder, runs the
 * modal box with a timer that closes it, and records error prompts instead of showing them. A page
 * that cannot be read must lead to one prompt and no box.
 */
#include "viewer/dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/system_memory.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

constexpr std::uint64_t kMiB = 1024 * 1024;

// The separator is a string, not a char, because a no-break space takes two bytes in UTF-8.
struct MemoryRow {
  const char* name;
  std::uint64_t bytes;
  const char* separator;
  std::string expected;
};

class PhysicalMemoryFigure : public ::testing::TestWithParam<MemoryRow> {};

TEST_P(PhysicalMemoryFigure, IsKilobytesGroupedByThree) {
  EXPECT_EQ(
      FormatPhysicalMemory(GetParam().bytes, QString::fromUtf8(GetParam().separator)).toStdString(),
      GetParam().expected);
}

// Bytes are divided by 1024 and rounded to the nearest kilobyte: 512 MiB gives 524288, 1536 bytes
// are 1.5 KB and give 2, 1535 fall just short of the half and give 1. The rows of 999 and 1000 KB
// stand on either side of the first separator.
INSTANTIATE_TEST_SUITE_P(
    Rows, PhysicalMemoryFigure,
    ::testing::Values(MemoryRow{"HalfGibibyte", 512 * kMiB, ",", "524,288 KB"},
                      MemoryRow{"OtherSeparator", 512 * kMiB, ".", "524.288 KB"},
                      MemoryRow{"NoBreakSpaceSeparator", 512 * kMiB, "\u00A0", "524\u00A0288 KB"},
                      MemoryRow{"SixteenGibibytes", 16384 * kMiB, ",", "16,777,216 KB"},
                      MemoryRow{"ThreeDigits", 999 * 1024, ",", "999 KB"},
                      MemoryRow{"FourDigits", 1000 * 1024, ",", "1,000 KB"},
                      MemoryRow{"HalfKilobyteRoundsUp", 1536, ",", "2 KB"},
                      MemoryRow{"LessThanHalfRoundsDown", 1535, ",", "1 KB"},
                      // "#,###" writes no digit for a zero.
                      MemoryRow{"Zero", 0, ",", " KB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryLoadFigure, IsTheNumberABlankAndPercent) {
  EXPECT_EQ(FormatMemoryLoad(45).toStdString(), "45 %");
  EXPECT_EQ(FormatMemoryLoad(0).toStdString(), "0 %");
  EXPECT_EQ(FormatMemoryLoad(100).toStdString(), "100 %");
}

struct MemInfoRow {
  const char* name;
  std::string text;
  std::optional<SystemMemory> expected;
};

class MemInfo : public ::testing::TestWithParam<MemInfoRow> {};

TEST_P(MemInfo, GivesTotalAndLoad) {
  EXPECT_EQ(ParseMemInfo(GetParam().text), GetParam().expected);
}

// The load is the share of the total that is not available. In the first row 524288 - 288358 =
// 235930 kB are in use, just over 45 %; rounding the available share down to 54 first would give
// 46. MemFree counts only where MemAvailable is absent, and with neither the load is 100. More
// available than total gives 0 instead of a negative load. A total of 2^64 - 1 kB fits 64 bits as
// read but not once multiplied by 1024, so it is refused like one that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Rows, MemInfo,
    ::testing::Values(
        MemInfoRow{"TotalAndAvailable",
                   "MemTotal:         524288 kB\nMemFree:           10000 kB\n"
                   "MemAvailable:     288358 kB\n",
                   SystemMemory{512 * kMiB, 45}},
        MemInfoRow{"FreeWithoutAvailable", "MemTotal: 1000 kB\nMemFree: 250 kB\n",
                   SystemMemory{1000 * 1024, 75}},
        MemInfoRow{"AvailableAboveTotal", "MemTotal: 1000 kB\nMemAvailable: 2000 kB\n",
                   SystemMemory{1000 * 1024, 0}},
        MemInfoRow{"NoAvailableAtAll", "MemTotal: 1000 kB\n", SystemMemory{1000 * 1024, 100}},
        MemInfoRow{"LongerNameIsNotTotal", "MemTotalX: 1000 kB\n", std::nullopt},
        MemInfoRow{"NoTotal", "MemFree: 250 kB\n", std::nullopt},
        MemInfoRow{"ZeroTotal", "MemTotal: 0 kB\n", std::nullopt},
        MemInfoRow{"TotalNotANumber", "MemTotal: lots\n", std::nullopt},
        MemInfoRow{"TotalTooLargeForBytes", "MemTotal: 18446744073709551615 kB\n", std::nullopt},
        MemInfoRow{"TotalBeyond64Bits", "MemTotal: 99999999999999999999999 kB\n", std::nullopt},
        MemInfoRow{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

#if defined(__linux__)
TEST(SystemMemory, LinuxTellsTotalAndLoad) {
  const std::optional<SystemMemory> memory = ReadSystemMemory();
  ASSERT_TRUE(memory);
  // Exact figures depend on the machine, so only the ranges that hold on each one are checked.
  EXPECT_GT(memory->TotalPhysicalBytes, 0u);
  EXPECT_GE(memory->MemoryLoad, 0);
  EXPECT_LE(memory->MemoryLoad, 100);
}
#endif

std::vector<std::string> LabelTexts(const QWidget& widget) {
  std::vector<std::string> texts;
  // findChildren searches the whole tree below the widget, so labels inside the tab pages are
  // found as well.
  for (const QLabel* label : widget.findChildren<QLabel*>()) {
    texts.push_back(label->text().toStdString());
  }
  return texts;
}

TEST(AboutDialog, HasItsCaptionSizeTabsAndLabels) {
  AboutDialog box;
  EXPECT_EQ(box.windowTitle().toStdString(), "About Kalvaro ");
  EXPECT_EQ(box.size(), QSize(AboutDialog::kClientWidth, AboutDialog::kClientHeight));
  ASSERT_EQ(box.Tabs->count(), 2);
  EXPECT_EQ(box.Tabs->tabText(0).toStdString(), "Kalvaro");
  EXPECT_EQ(box.Tabs->tabText(1).toStdString(), "Programmed by");
  const std::vector<std::string> labels = LabelTexts(box);
  // Looked up by text in any order, so the labels may be rearranged without touching this test.
  for (const char* text : {"Kalvaro ( Read a only)", "Version: 1.0",
                           "Physical Memory Available to Windows:", "Memory in Use:"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
  }
  EXPECT_TRUE(box.ProgrammedBy->isReadOnly());
  EXPECT_EQ(box.ProgrammedBy->frameShape(), QFrame::NoFrame);
  // With the window's own colour and no frame, the text reads as part of the page rather than as
  // an input field.
  EXPECT_EQ(box.ProgrammedBy->palette().color(QPalette::Base),
            box.palette().color(QPalette::Window));
  EXPECT_EQ(box.OKButton->text().toStdString(), "OK");
  EXPECT_TRUE(box.OKButton->isDefault());
}

#if defined(__linux__)
TEST(AboutDialog, ShowsTheMachinesFigures) {
  AboutDialog box;
  const std::optional<SystemMemory> memory = ReadSystemMemory();
  ASSERT_TRUE(memory);
  EXPECT_TRUE(box.PhysMem->text().endsWith(QStringLiteral(" KB")));
  // The total stays the same between the two reads and can be compared exactly; the load may
  // change from one to the next, so only its ending is checked.
  EXPECT_EQ(box.PhysMem->text().toStdString(),
            FormatPhysicalMemory(memory->TotalPhysicalBytes, QLocale::system().groupSeparator())
                .toStdString());
  EXPECT_TRUE(box.FreeRes->text().endsWith(QStringLiteral(" %")));
}
#endif

// A help folder in a temporary folder, with or without the about page.
class AboutDialogPage : public ::testing::Test {
 protected:
  // Ends in a slash because PagePath appends the file name directly, and ShowAboutBox receives the
  // folder in the same form.
  QString HelpFolder() const { return folder_.path() + QLatin1Char('/'); }
  QString PagePath() const { return HelpFolder() + QString::fromLatin1(kProgrammedByFile); }

  void WritePage(const QByteArray& rtf) {
    QFile file(PagePath());
    // A failed ASSERT leaves only this helper; the calling test goes on without the page.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
  }

  // Runs ShowAboutBox and closes whatever modal box it shows; returns that box's caption.
  std::optional<std::string> ShowAndClose() {
    std::optional<std::string> shown;
    QTimer closer;
    // ShowAboutBox blocks while its box is open, so the closing has to come from a timer that
    // fires inside the box's own event loop. If no box opens, the call returns without that loop
    // and shown stays empty. The timer is a local, so it is gone before the captured references
    // are.
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = modal->windowTitle().toStdString();
        modal->close();
      }
    });
    closer.start(10);
    ShowAboutBox(nullptr, HelpFolder(), prompts_);
    return shown;
  }

  static bool AnyAboutBoxLeft() {
    // topLevelWidgets also lists hidden widgets, so a box that was closed but not destroyed is
    // found too.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<AboutDialog*>(widget) != nullptr) return true;
    }
    return false;
  }

  QTemporaryDir folder_;
  ScriptedUserPrompts prompts_;
};

TEST_F(AboutDialogPage, ReadsTheRichTextWithItsFormats) {
  // Font sizes in RTF are half points, so fs32 is 16 pt and fs20 is 10 pt. Colour 0 is the empty
  // entry before the first semicolon, which makes cf1 the (192, 0, 0) one. The first blank after
  // \i0 only ends the control word; the second is the blank in the text.
  WritePage(R"({\rtf1{\colortbl;\red192\green0\blue0;}\b\fs32 Kalvaro\b0\fs20\par)"
            R"(\i by\i0  \cf1\ul the Kalvaro developers\par})");
  AboutDialog box;
  box.LoadProgrammedBy(PagePath());
  const QTextDocument* document = box.ProgrammedBy->document();
  EXPECT_EQ(document->toPlainText().toStdString(), "Kalvaro\nby the Kalvaro developers");

  const auto formatAt = [&](int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(document));
    // charFormat describes the character before the cursor, so the cursor goes one past the wanted
    // one: position 8, the "b" of "by", is read from 9.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
  };
  EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(formatAt(0).fontPointSize(), 16.0);
  const int by = static_cast<int>(QStringLiteral("Kalvaro\n").size());
  EXPECT_TRUE(formatAt(by).fontItalic());
  EXPECT_EQ(formatAt(by).fontWeight(), QFont::Normal);
  const int the = by + static_cast<int>(QStringLiteral("by ").size());
  EXPECT_TRUE(formatAt(the).fontUnderline());
  EXPECT_EQ(formatAt(the).foreground().color(), QColor(192, 0, 0));
  EXPECT_DOUBLE_EQ(formatAt(the).fontPointSize(), 10.0);
}

TEST_F(AboutDialogPage, MissingPageGivesItsErrorWithoutShowingTheBox) {
  EXPECT_EQ(ShowAndClose(), std::nullopt);
  ASSERT_EQ(prompts_.Records().size(), 1u);
  EXPECT_EQ(prompts_.Records()[0].Kind, PromptRecord::PromptKind::Error);
  EXPECT_NE(prompts_.Records()[0].Text.find(PagePath().toStdString()), std::string::npos)
      << prompts_.Records()[0].Text;
  EXPECT_FALSE(AnyAboutBoxLeft());
}

TEST_F(AboutDialogPage, DamagedPageGivesItsErrorWithoutShowingTheBox) {
  // The group opened by the brace is never closed, which is the fault the message has to name.
  WritePage("{\\rtf1 cut short");
  EXPECT_EQ(ShowAndClose(), std::nullopt);
  ASSERT_EQ(prompts_.Records().size(), 1u);
  EXPECT_NE(prompts_.Records()[0].Text.find("Programmed by.rtf"), std::string::npos);
  EXPECT_NE(prompts_.Records()[0].Text.find("open group"), std::string::npos);
  EXPECT_FALSE(AnyAboutBoxLeft());
}

TEST_F(AboutDialogPage, ReadablePageShowsTheBoxModallyAndDestroysItAfter) {
  WritePage(R"({\rtf1 Kalvaro\par})");
  EXPECT_EQ(ShowAndClose(), "About Kalvaro ");
  // Checked along with the caption: a page that loads must not leave a prompt behind.
  EXPECT_TRUE(prompts_.Records().empty());
  EXPECT_FALSE(AnyAboutBoxLeft());
}

}  // namespace
}  // namespace kalvaro
