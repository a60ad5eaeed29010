/*
 * Puts up an about box with two tabs, one with a picture, the version and memory figures, the
 * other with text read from an RTF file. The constructor lays out both tabs and fills in the
 * figures, but the text tab stays blank until LoadProgrammedBy has read a file and passed it to
 * ShowRtf. ShowAboutBox runs the whole sequence, and if loading fails it reports the error and the
 * dialog never appears.
 */
#include "viewer/dialogs/about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>

#include "library/system_memory.h"
#include "model/files/file_bytes.h"
#include "model/text/errors.h"
#include "model/text/rtf_reader.h"
#include "model/text/utf8_path.h"
#include "version/version.h"
#include "viewer/dialogs/splash_window.h"

namespace kalvaro {
namespace {

// The label is made without a parent and gets one through the layout it is added to.
QLabel* BoldLabel(const QString& text, int pointSize) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSize(pointSize);
  label->setFont(font);
  return label;
}

// Each attribute is set whether on or off, so a run takes nothing over from the text before it. A
// run without a colour of its own gets the default.
QTextCharFormat RunFormat(const RtfRun& run, const QColor& defaultColor) {
  QTextCharFormat format;
  format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(run.Italic);
  format.setFontUnderline(run.Underline);
  format.setFontPointSize(run.PointSize());
  format.setForeground(run.Color ? QColor(run.Color->Red, run.Color->Green, run.Color->Blue)
                                 : defaultColor);
  return format;
}

}  // namespace

QString FormatPhysicalMemory(std::uint64_t totalBytes, const QString& thousandsSeparator) {
  // Rounds to the nearest KB by looking at the remainder, since adding 512 first could overflow:
  // 1535 bytes give 1 and 1536 give 2.
  const std::uint64_t kilobytes = totalBytes / 1024 + (totalBytes % 1024 >= 512 ? 1 : 0);
  // Anything under 512 bytes rounds to 0 and leaves no digits, only the unit.
  QString digits = kilobytes == 0 ? QString() : QString::number(kilobytes);
  // Working from the right keeps the places still to come unshifted: 8388608 is split at 4 and
  // then at 1, giving 8,388,608 with a comma. Stopping above 0 keeps a separator from leading a
  // three-digit number.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, thousandsSeparator);
  return digits + QStringLiteral(" KB");
}

QString FormatMemoryLoad(int load) {
  return QStringLiteral("%1 %").arg(load);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Kalvaro "));
  setFixedSize(kClientWidth, kClientHeight);

  Tabs = new QTabWidget;
  Tabs->setObjectName(QStringLiteral("PageControl1"));
  // The window title ends in a space, which the accessible name drops.
  Tabs->setAccessibleName(windowTitle().trimmed());
  Tabs->addTab(BuildKalvaroTab(), QStringLiteral("Kalvaro"));
  ProgrammedBy = new QTextEdit;
  ProgrammedBy->setReadOnly(true);
  ProgrammedBy->setFrameShape(QFrame::NoFrame);
  QPalette palette = ProgrammedBy->palette();
  // Only the background role changes; ShowRtf takes its default text colour from this same
  // palette.
  palette.setColor(QPalette::Base, this->palette().color(QPalette::Window));
  ProgrammedBy->setPalette(palette);
  Tabs->addTab(ProgrammedBy, QStringLiteral("Programmed by"));

  OKButton = new QPushButton(QStringLiteral("OK"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  layout->addLayout(buttons);

  // Has to follow BuildKalvaroTab, which creates the two labels written here.
  FillMemoryFigures();
}

// The widgets start without parents; once the inner layouts join the one set on the tab, the tab
// owns them, and addTab then passes the tab to the tab widget.
QWidget* AboutDialog::BuildKalvaroTab() {
  auto* tab = new QWidget;
  auto* picture = new QLabel;
  picture->setFixedSize(137, 89);
  picture->setPixmap(PaintGatePicture(QSize(137, 89)));
  picture->setAccessibleName(tr("Kalvaro's picture: logic gates"));

  auto* names = new QVBoxLayout;
  names->addStretch();
  names->addWidget(BoldLabel(QStringLiteral("Kalvaro ( Read a only)"), 12));
  names->addWidget(new QLabel(QStringLiteral("Version: ") + QString::fromLatin1(kVersion)));
  names->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addSpacing(12);
  top->addLayout(names, 1);

  auto* bevel = new QFrame;
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  PhysMem = new QLabel(QStringLiteral("0"));
  FreeRes = new QLabel(QStringLiteral("0"));
  auto* figures = new QGridLayout;
  figures->addWidget(new QLabel(QStringLiteral("Physical Memory Available to Windows:")), 0, 0);
  figures->addWidget(PhysMem, 0, 1, Qt::AlignRight);
  figures->addWidget(new QLabel(QStringLiteral("Memory in Use:")), 1, 0);
  figures->addWidget(FreeRes, 1, 1, Qt::AlignRight);
  figures->setColumnStretch(0, 1);

  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(top);
  layout->addWidget(bevel);
  layout->addLayout(figures);
  layout->addStretch();
  return tab;
}

void AboutDialog::FillMemoryFigures() {
  // A system that cannot tell leaves the labels at "0".
  const std::optional<SystemMemory> memory = ReadSystemMemory();
  if (!memory) return;
  PhysMem->setText(
      FormatPhysicalMemory(memory->TotalPhysicalBytes, QLocale::system().groupSeparator()));
  FreeRes->setText(FormatMemoryLoad(memory->MemoryLoad));
}

// Errors from reading or parsing go on to the caller, and since ShowRtf comes last, the text
// already shown survives them.
void AboutDialog::LoadProgrammedBy(const QString& path) {
  const std::string name = path.toStdString();
  const std::string bytes = ReadWholeFile(PathFromUtf8(name));
  ShowRtf(ReadRtf(bytes, name));
}

void AboutDialog::ShowRtf(const RtfDocument& document) {
  ProgrammedBy->clear();
  const QColor textColor = ProgrammedBy->palette().color(QPalette::Text);
  QTextCursor cursor(ProgrammedBy->document());
  bool first = true;
  for (const RtfParagraph& paragraph : document.Paragraphs) {
    // A cleared document already holds one empty block, so starting a block for the first
    // paragraph too would leave a blank line at the top.
    if (!first) cursor.insertBlock();
    first = false;
    for (const RtfRun& run : paragraph.Runs) {
      QString text = QString::fromStdString(run.Text);
      // insertText would turn a line feed into a new paragraph; the line separator breaks the line
      // within the same one.
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, RunFormat(run, textColor));
    }
  }
  // Text inserted at the edit's own cursor pushes it along, so it is set back for the box to open
  // at the top.
  ProgrammedBy->moveCursor(QTextCursor::Start);
}

void ShowAboutBox(QWidget* owner, const QString& helpFolder, UserPrompts& prompts) {
  // Though the owner is its Qt parent, the box is deleted on every return from here; otherwise
  // each call would leave a hidden dialog with the owner.
  auto box = std::make_unique<AboutDialog>(owner);
  try {
    // The folder and the file name are joined as they are, so one of them has to bring the
    // separator.
    box->LoadProgrammedBy(helpFolder + QString::fromLatin1(kProgrammedByFile));
  } catch (const Error& error) {
    prompts.ShowError(error.what());
    return;
  }
  // Centred on the screen like the splash window, not over the main window.
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  // The constructor fixes the size, so rect() is already right before the dialog is shown. Without
  // a screen the placement is left to Qt.
  if (screen != nullptr) box->move(screen->availableGeometry().center() - box->rect().center());
  box->exec();
}

}  // namespace kalvaro
