/*
 * Starts chromedriver on a free local port, opens one Chromium session and turns method calls into
 * HTTP requests to it. The constructor polls the driver until it is ready and then keeps the
 * session id, which SessionCall puts in front of the page methods' paths. Call does the sending:
 * it blocks until the reply is in, unwraps the JSON "value" and turns a driver error into an
 * exception. The destructor ends the session first and the process after it.
 */
#include "web_driver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <stdexcept>

namespace kalvaro::testing {
namespace {

// The key under which WebDriver hands out element references.
const QString kElementKey = QStringLiteral("element-6066-11e4-a52e-4f735466cecf");
// When no bytes move for this long, Qt aborts the request; the empty answer then makes Call throw.
constexpr int kCallTimeoutMs = 60000;

QString Program(const char* name) {
  return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// A port nobody listens on now; chromedriver takes it a moment later.
quint16 FreePort() {
  // Listening on port 0 lets the system pick a free port. The server closes when the function
  // returns, which leaves the port for chromedriver to bind.
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0))
    throw std::runtime_error("no free local port for chromedriver");
  return server.serverPort();
}

QJsonObject Capabilities(const QString& browser, const QString& profile) {
  QJsonArray arguments = {"--headless=new",
                          "--no-sandbox",
                          "--disable-gpu",
                          "--disable-dev-shm-usage",
                          "--no-first-run",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--disable-sync",
                          "--hide-scrollbars",
                          "--force-device-scale-factor=1",
                          "--window-size=1280,1000",
                          "--user-data-dir=" + profile};
  QJsonObject chrome{{"binary", browser}, {"args", arguments}};
  // The logging preference makes the driver collect console messages, which SevereLog reads later.
  QJsonObject always{{"browserName", "chrome"},
                     {"goog:chromeOptions", chrome},
                     {"goog:loggingPrefs", QJsonObject{{"browser", "ALL"}}}};
  return QJsonObject{{"capabilities", QJsonObject{{"alwaysMatch", always}}}};
}

}  // namespace

std::optional<std::string> WebDriver::Missing() {
  if (Program("chromedriver").isEmpty() || Program("chromium").isEmpty())
    return "Chromium and chromedriver are not installed (Debian packages chromium and "
           "chromium-driver, which scripts/install-deps installs where it can): the site is "
           "not checked in a browser";
  return std::nullopt;
}

WebDriver::WebDriver() {
  network_.setProxy(QNetworkProxy::NoProxy);
  if (!profile_.isValid()) throw std::runtime_error("no private folder for the browser profile");
  const quint16 port = FreePort();
  base_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
  // The driver's error output appears with the test's own, while its standard output is dropped.
  driver_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  driver_.setStandardOutputFile(QProcess::nullDevice());
  driver_.start(Program("chromedriver"), {QStringLiteral("--port=%1").arg(port)});
  if (!driver_.waitForStarted()) throw std::runtime_error("chromedriver does not start");
  QElapsedTimer waited;
  waited.start();
  // Until the driver listens, the connection is refused and Call throws, so an exception here
  // means try again in 100 ms. After 20 seconds the constructor gives up; ~WebDriver does not run
  // then, but the destructor of driver_ kills the process.
  for (;;) {
    try {
      if (Call("GET", "/status").toObject().value("ready").toBool()) break;
    } catch (const std::runtime_error&) {
      // not listening yet
    }
    if (waited.elapsed() > 20000) throw std::runtime_error("chromedriver does not answer");
    QThread::msleep(100);
  }
  const QJsonValue session =
      Call("POST", "/session", Capabilities(Program("chromium"), profile_.path()));
  session_ = session.toObject().value("sessionId").toString();
  if (session_.isEmpty()) throw std::runtime_error("chromedriver gave no session");
}

WebDriver::~WebDriver() {
  try {
    // The session ends while the driver still runs, since it is the driver that closes the
    // browser. No exception may leave a destructor, hence the catch.
    if (!session_.isEmpty()) Call("DELETE", "/session/" + session_);
  } catch (const std::runtime_error&) {
    // the driver is stopped below either way
  }
  driver_.terminate();
  // The driver gets five seconds to stop by itself before it is killed; the second wait collects
  // the killed process. profile_ is declared before driver_, so its folder is removed after the
  // process is gone.
  if (!driver_.waitForFinished(5000)) driver_.kill();
  driver_.waitForFinished(5000);
}

QJsonValue WebDriver::Call(const QByteArray& verb, const QString& path, const QJsonObject& body) {
  QNetworkRequest request(QUrl(base_ + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  request.setTransferTimeout(kCallTimeoutMs);
  // WebDriver wants a JSON object with each POST, so a call without parameters, such as Click,
  // still sends {}.
  const QByteArray bytes =
      verb == "GET" || verb == "DELETE" ? QByteArray() : QJsonDocument(body).toJson();
  QNetworkReply* reply = network_.sendCustomRequest(request, verb, bytes);
  // The network classes answer asynchronously; a local event loop makes the call blocking. A reply
  // that has already finished would not signal again, so the loop is entered only while it is
  // still open.
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  const QByteArray answer = reply->readAll();
  const QString networkError = reply->errorString();
  const bool failed = reply->error() != QNetworkReply::NoError;
  reply->deleteLater();
  const QJsonDocument document = QJsonDocument::fromJson(answer);
  // A failed HTTP status alone does not throw here: the driver sends its errors as JSON too, and
  // their text says more than Qt's. Qt's message is used when the answer is no JSON object, as
  // after a refused connection.
  if (!document.isObject())
    throw std::runtime_error(
        (verb + " " + path + ": " + (failed ? networkError : QString(answer))).toStdString());
  const QJsonValue value = document.object().value("value");
  if (value.isObject() && value.toObject().contains("error"))
    throw std::runtime_error((verb + " " + path + ": " + value["error"].toString() + ": " +
                              value["message"].toString().left(400))
                                 .toStdString());
  return value;
}

QJsonValue WebDriver::SessionCall(const QByteArray& verb, const QString& path,
                                  const QJsonObject& body) {
  return Call(verb, "/session/" + session_ + path, body);
}

void WebDriver::Open(const QString& url) {
  SessionCall("POST", "/url", {{"url", url}});
}

QString WebDriver::Url() {
  return SessionCall("GET", "/url").toString();
}

// The driver answers with an object that holds the reference under kElementKey. Click and Type
// take that reference. No match comes back as a driver error, which Call throws.
QString WebDriver::Find(const QString& selector) {
  return SessionCall("POST", "/element", {{"using", "css selector"}, {"value", selector}})
      .toObject()
      .value(kElementKey)
      .toString();
}

void WebDriver::Click(const QString& element) {
  SessionCall("POST", "/element/" + element + "/click");
}

void WebDriver::Type(const QString& element, const QString& text) {
  SessionCall("POST", "/element/" + element + "/value", {{"text", text}});
}

void WebDriver::PressKey(const QString& key) {
  // The two strokes belong to one input source, so the driver performs them in order.
  const QJsonArray strokes = {QJsonObject{{"type", "keyDown"}, {"value", key}},
                              QJsonObject{{"type", "keyUp"}, {"value", key}}};
  const QJsonObject keyboard{{"type", "key"}, {"id", "keyboard"}, {"actions", strokes}};
  SessionCall("POST", "/actions", {{"actions", QJsonArray{keyboard}}});
}

void WebDriver::MovePointer(int x, int y) {
  const QJsonArray moves = {
      QJsonObject{{"type", "pointerMove"}, {"origin", "viewport"}, {"x", x}, {"y", y}}};
  // The driver remembers the position under the id "mouse", so the next move starts where this one
  // ended.
  const QJsonObject mouse{{"type", "pointer"},
                          {"id", "mouse"},
                          {"parameters", QJsonObject{{"pointerType", "mouse"}}},
                          {"actions", moves}};
  SessionCall("POST", "/actions", {{"actions", QJsonArray{mouse}}});
}

// The text is a function body, so it needs a return to give anything back: "return
// document.title". The protocol requires args even when empty.
QJsonValue WebDriver::Run(const QString& script) {
  return SessionCall("POST", "/execute/sync", {{"script", script}, {"args", QJsonArray()}});
}

bool WebDriver::WaitFor(const QString& script, int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < timeoutMs) {
    // toBool is true for a JSON true alone: a script that returns 1 or a string is polled until
    // the timeout. A script that throws ends the wait with the exception from Run.
    if (Run(script).toBool()) return true;
    QThread::msleep(50);
  }
  return false;
}

QString WebDriver::SevereLog() {
  QString severe;
  // Reading empties the driver's log, so messages below SEVERE are gone as well after this call.
  for (const QJsonValue entry : SessionCall("POST", "/se/log", {{"type", "browser"}}).toArray())
    if (entry["level"].toString() == "SEVERE") severe += entry["message"].toString() + "\n";
  return severe;
}

QByteArray WebDriver::ScreenshotPng() {
  // The picture arrives as base64 text inside the JSON answer.
  return QByteArray::fromBase64(SessionCall("GET", "/screenshot").toString().toLatin1());
}

void WebDriver::SetScreen(int width, int height, bool mobile) {
  // The size stays in force until it is set again. With a scale factor of 1, one CSS pixel is one
  // screenshot pixel.
  const QJsonObject metrics{
      {"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", mobile}};
  DevTools("Emulation.setDeviceMetricsOverride", metrics);
}

void WebDriver::EmulatePrint(bool print) {
  // An empty media name ends the emulation.
  DevTools("Emulation.setEmulatedMedia", {{"media", print ? "print" : ""}});
}

QJsonValue WebDriver::DevTools(const QString& command, const QJsonObject& parameters) {
  // This path is chromedriver's own addition to WebDriver, so other browsers' drivers need not
  // know it.
  return SessionCall("POST", "/goog/cdp/execute", {{"cmd", command}, {"params", parameters}});
}

}  // namespace kalvaro::testing
