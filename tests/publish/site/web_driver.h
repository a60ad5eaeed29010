#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

namespace kalvaro::testing {

// Headless Chromium driven through chromedriver's WebDriver protocol (HTTP and JSON on a
// local port), for checking pages in a real browser. The browser runs without a display,
// sandbox or GPU, so it also runs as root in a container, with a profile of its own in a
// private temporary folder. Every call waits for its answer and throws std::runtime_error
// with the driver's message on failure.
class WebDriver final {
 public:
  // Why no browser can run here (the programs are not installed); nothing when one can.
  static std::optional<std::string> Missing();

  WebDriver();  // starts chromedriver and a browser session
  ~WebDriver();
  WebDriver(const WebDriver&) = delete;
  WebDriver& operator=(const WebDriver&) = delete;

  void Open(const QString& url);
  QString Url();
  // The id of the first element the CSS selector finds; throws when none does.
  QString Find(const QString& selector);
  void Click(const QString& element);
  void Type(const QString& element, const QString& text);
  // Presses and lets go of one key, as a keyboard does, wherever the focus is; key is a
  // character or one of WebDriver's key codes (Tab is "\uE004").
  void PressKey(const QString& key);
  // Moves the mouse pointer to that point of the view, in CSS pixels from its top left, as a
  // hand does: the page sees it leave what it was over and enter what is there.
  void MovePointer(int x, int y);
  // Runs a script's body in the page and gives back what it returns; a promise it returns is
  // waited for.
  QJsonValue Run(const QString& script);
  // Polls script until it returns true; false after timeout.
  bool WaitFor(const QString& script, int timeoutMs = 5000);
  // The browser's console messages at level SEVERE since the last call, one per line.
  QString SevereLog();
  QByteArray ScreenshotPng();
  // Emulates a screen of that size, as a phone (mobile) or a desktop window.
  void SetScreen(int width, int height, bool mobile);
  // Lays pages out for print (true) or for the screen again.
  void EmulatePrint(bool print);
  // Runs a command of Chromium's DevTools protocol and gives back its result.
  QJsonValue DevTools(const QString& command, const QJsonObject& parameters = {});

 private:
  QJsonValue Call(const QByteArray& verb, const QString& path, const QJsonObject& body = {});
  QJsonValue SessionCall(const QByteArray& verb, const QString& path, const QJsonObject& body = {});

  QTemporaryDir profile_;
  QProcess driver_;
  QNetworkAccessManager network_;
  QString base_;
  QString session_;
};

}  // namespace kalvaro::testing
