#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "library/user_prompts.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace kalvaro {

struct RtfDocument;

inline constexpr const char* kProgrammedByFile = "Programmed by.rtf";

// "524,288 KB" for 512 MiB with "," as separator: the size in KiB, rounded, digits grouped
// by three as the number pattern "#,###" writes them (so a size under 512 bytes writes no
// digits at all).
QString FormatPhysicalMemory(std::uint64_t totalBytes, const QString& thousandsSeparator);
// "45 %".
QString FormatMemoryLoad(int load);

// The about box: the program's name and version, the machine's memory figures and the
// "Programmed by" page.
class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 398;
  static constexpr int kClientHeight = 304;

  // Builds the box and fills the memory figures from the operating system.
  explicit AboutDialog(QWidget* parent = nullptr);

  // Reads the page into ProgrammedBy; FileError or FormatError naming the file.
  void LoadProgrammedBy(const QString& path);
  void ShowRtf(const RtfDocument& document);

  QTabWidget* Tabs = nullptr;
  QLabel* PhysMem = nullptr;
  QLabel* FreeRes = nullptr;
  QTextEdit* ProgrammedBy = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  QWidget* BuildKalvaroTab();
  void FillMemoryFigures();
};

// ShowAbout: a fresh box owned by `owner`, its page read from helpFolder +
// "Programmed by.rtf", shown modally and destroyed when it closes. When the page cannot be
// read, its error goes to `prompts` and the box is never shown.
void ShowAboutBox(QWidget* owner, const QString& helpFolder, UserPrompts& prompts);

}  // namespace kalvaro
