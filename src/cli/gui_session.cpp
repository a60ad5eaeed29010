#include "cli/gui_session.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdio>

namespace kalvaro::cli {
namespace {

int argumentCount = 1;
char programName[] = "kalvaro-cli";
char* arguments[] = {programName, nullptr};

// Qt's notices about the session (no runtime folder, no display) are not the command's
// output: keep stderr for the command's own messages.
void DropQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    fprintf(stderr, "kalvaro-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

GuiSession::GuiSession() {
  if (QGuiApplication::instance() != nullptr) return;
  qInstallMessageHandler(DropQtNotices);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  owned_ = std::make_unique<QGuiApplication>(argumentCount, arguments);
}

GuiSession::~GuiSession() = default;

int GuiSession::LogicalDpiY() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 96 : static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

}  // namespace kalvaro::cli
