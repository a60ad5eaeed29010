/*
 * Finds the manual's folder and shows its HTML pages in a browser window. A topic becomes a file
 * name in HelpTopicFile, and OpenPage joins that to the folder and loads it or writes a note that
 * it is missing. FollowTitle then carries the page's title to the window, also when the user
 * follows a link or goes back. The join is plain concatenation, so the folder passed in must end
 * with "/".
 */
#include "viewer/dialogs/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace kalvaro {
namespace {

// Made without a parent; the window takes ownership when the button row joins its layout.
QToolButton* Button(const QString& text) {
  auto* button = new QToolButton;
  button->setText(text);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

QString HelpTopicFile(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::Contents:
      return QStringLiteral("contents.html");
    case HelpTopic::Index:
      return QStringLiteral("index.html");
    case HelpTopic::Introduction:
      return QStringLiteral("introduction.html");
    case HelpTopic::FutureInTovrin:
      return QStringLiteral("future-in-tovrin.html");
  }
  // Reached only by a value outside the enumerators, since each of the four returns above.
  return QStringLiteral("contents.html");
}

QStringList HelpFolderCandidates(const QString& programFolder) {
  const QDir program(programFolder);
  // For "/opt/kalvaro/bin" this gives "/opt/kalvaro/bin/help/" and
  // "/opt/kalvaro/share/kalvaro/help/". cleanPath resolves the ".." and drops a trailing slash, so
  // the slash is added after it.
  return {QDir::cleanPath(program.filePath(QStringLiteral("help"))) + QLatin1Char('/'),
          QDir::cleanPath(program.filePath(QStringLiteral("../share/kalvaro/help"))) +
              QLatin1Char('/')};
}

QString FindHelpFolder(const QString& programFolder) {
  const QStringList candidates = HelpFolderCandidates(programFolder);
  for (const QString& folder : candidates) {
    // The contents page marks a usable folder: one that exists without it is passed over.
    if (QFileInfo::exists(folder + HelpTopicFile(HelpTopic::Contents))) return folder;
  }
  return candidates.front();
}

// Needs the application object to exist, because Qt takes the program's folder from it.
QString FindHelpFolder() {
  return FindHelpFolder(QCoreApplication::applicationDirPath());
}

// The window flag keeps it a separate window even when it has a parent, which then only owns it.
HelpWindow::HelpWindow(QString helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFolder_(std::move(helpFolder)) {
  setWindowTitle(QStringLiteral("Kalvaro Help"));
  resize(780, 580);

  browser_ = new QTextBrowser;
  browser_->setAccessibleName(tr("Help page"));
  browser_->setOpenExternalLinks(true);
  // Lets relative names of pages and pictures be looked up in the help folder.
  browser_->setSearchPaths({helpFolder_});

  QToolButton* back = Button(QStringLiteral("Back"));
  QToolButton* forward = Button(QStringLiteral("Forward"));
  QToolButton* contents = Button(QStringLiteral("Contents"));
  QToolButton* index = Button(QStringLiteral("Index"));
  // Both start disabled because there is no history yet; the browser's availability signals switch
  // them from then on.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
  connect(contents, &QToolButton::clicked, this, &HelpWindow::ShowContents);
  connect(index, &QToolButton::clicked, this, &HelpWindow::ShowIndex);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowTitle);

  auto* buttons = new QHBoxLayout;
  for (QToolButton* button : {back, forward, contents, index})
    buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  // The manual is a window of its own, not a dialog, so it gets the keys a dialog closes with.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

// The page is loaded before the window appears. Raising and activating matter when it is already
// open behind another one.
void HelpWindow::ShowTopic(HelpTopic topic) {
  OpenPage(HelpTopicFile(topic));
  show();
  raise();
  activateWindow();
}

QUrl HelpWindow::CurrentPage() const {
  return browser_->source();
}

void HelpWindow::OpenPage(const QString& fileName) {
  const QString path = helpFolder_ + fileName;
  if (!QFileInfo::exists(path)) {
    browser_->clear();
    // The path is escaped so that characters such as "&" or "<" in a folder name show as text and
    // are not read as markup.
    browser_->setHtml(QStringLiteral("<p>The help page %1 was not found.</p>")
                          .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
    // Setting HTML directly does not announce a new source, so the title is refreshed by hand. The
    // note has no title, and the window falls back to the plain one.
    FollowTitle();
    return;
  }
  browser_->setSource(QUrl::fromLocalFile(path));
}

// A page titled "Index" gives "Kalvaro Help - Index".
void HelpWindow::FollowTitle() {
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Kalvaro Help")
                                 : QStringLiteral("Kalvaro Help - ") + title);
}

}  // namespace kalvaro
