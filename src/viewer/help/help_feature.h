#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace kalvaro {

class Document;
class HelpWindow;

// The "&Help" menu: the manual's pages in a window of their own and the about box, from the
// help folder found beside the program.
class HelpFeature final : public QObject {
  Q_OBJECT

 public:
  // The manual's window and the about box show over window.
  HelpFeature(Document& document, QWidget& window);
  ~HelpFeature() override;

  // The help folder found beside the program. The program entry asks for it once the window
  // shows, before the start-up open; the first help command asks when nobody did.
  void SetHelpPaths();
  // A window already open for another folder goes: the next help command opens the new one.
  void SetHelpFolder(const QString& folder);
  const QString& HelpFolder() const { return folder_; }

  void ShowContents();
  void ShowIndex();
  void ShowIntroduction();
  void ShowFuturePage();
  void ShowAbout();

  // The manual's window, made by the first help command; nullptr before.
  HelpWindow* ManualWindow() const { return manual_.get(); }

 private:
  HelpWindow& Manual();

  Document& document_;
  QWidget& window_;
  QString folder_;
  std::unique_ptr<HelpWindow> manual_;
};

}  // namespace kalvaro
