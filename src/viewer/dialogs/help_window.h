#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace kalvaro {

// The topics the "&Help" menu asks for.
enum class HelpTopic { Contents, Index, Introduction, FutureInTovrin };

// The manual's page of a topic, a file name inside the help folder.
QString HelpTopicFile(HelpTopic topic);

// Where the help folder may lie, in the order they are tried: "help" beside the program
// (the build tree, a plain copy) and share/kalvaro/help beside its bin folder (an install).
// Each ends with "/".
QStringList HelpFolderCandidates(const QString& programFolder);
// The first candidate that holds the contents page; the first candidate when none does,
// so that the about page and the help pages are looked for there and reported missing.
QString FindHelpFolder(const QString& programFolder);
// The same for the running program.
QString FindHelpFolder();

// The manual in a window of its own: the pages of the help folder in a browser with Back,
// Forward, Contents and Index. A missing page shows a line saying so, nothing more.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QString helpFolder, QWidget* parent = nullptr);

  // Each opens its topic's page and brings the window to the front.
  void ShowTopic(HelpTopic topic);
  void ShowContents() { ShowTopic(HelpTopic::Contents); }
  void ShowIndex() { ShowTopic(HelpTopic::Index); }
  void ShowIntroduction() { ShowTopic(HelpTopic::Introduction); }
  void ShowFutureInTovrin() { ShowTopic(HelpTopic::FutureInTovrin); }

  const QString& HelpFolder() const { return helpFolder_; }
  QTextBrowser* Browser() const { return browser_; }
  // The page on show; empty while a missing page's note is shown.
  QUrl CurrentPage() const;

 private:
  void OpenPage(const QString& fileName);
  void FollowTitle();

  QString helpFolder_;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace kalvaro
