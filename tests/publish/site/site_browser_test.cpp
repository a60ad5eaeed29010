#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accessibility_checks.h"
#include "publish/publish_source.h"
#include "publish/site/library_site.h"
#include "support/temp_folder.h"
#include "web_driver.h"

namespace kalvaro {
namespace {

using testing::WebDriver;

// The least width and height of a link that accessibility guidelines ask for, in CSS pixels.
constexpr double kLeastTapSize = 24;

// The demo library's site, checked in headless Chromium as a reader would open it: from the
// file system, with no server.
class SiteInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = WebDriver::Missing()) GTEST_SKIP() << *missing;
    SilentProgress progress;
    WriteLibrarySite(ReadPublishSource(KALVARO_DEMO_LIBRARY), (folder_ / "site").string(),
                     progress);
    browser_ = std::make_unique<WebDriver>();
  }

  QString Page(const std::string& relative) const {
    return QUrl::fromLocalFile(QString::fromStdString((folder_ / "site" / relative).string()))
        .toString();
  }

  // The index first, then every model page.
  std::vector<std::string> AllPages() const {
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "site" / "models"))
      pages.push_back("models/" + entry.path().filename().string());
    std::sort(pages.begin(), pages.end());
    pages.insert(pages.begin(), "index.html");
    return pages;
  }

  // Finds query with the index's search and follows its first result.
  void OpenFirstSearchHit(const char* query) {
    browser_->Open(Page("index.html"));
    browser_->Type(browser_->Find("#q"), query);
    ASSERT_TRUE(browser_->WaitFor("return document.querySelectorAll('#results a').length > 0"));
    browser_->Click(browser_->Find("#results a"));
    ASSERT_TRUE(browser_->WaitFor("return location.hash !== ''"));
  }

  // Whether the page offers its drawing at full size: a model page whose drawing is shrunk.
  bool OffersFullSize() {
    return browser_->Run("var b = document.querySelector('button.size'); return !!b && !b.hidden")
        .toBool();
  }

  void ShowFullSize() {
    browser_->Click(browser_->Find("button.size"));
    EXPECT_EQ(browser_
                  ->Run("return document.querySelector('button.size')"
                        ".getAttribute('aria-pressed')")
                  .toString()
                  .toStdString(),
              "true");
  }

  // KALVARO_SITE_SCREENSHOTS names a folder to keep the screenshots in, for a look.
  static void Keep(const QByteArray& png, const char* name) {
    const QByteArray folder = qgetenv("KALVARO_SITE_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QFile file(QString::fromLocal8Bit(folder) + "/" + name);
    if (file.open(QIODevice::WriteOnly)) file.write(png);
  }

  testing::TempFolder folder_;
  std::unique_ptr<WebDriver> browser_;
};

TEST_F(SiteInBrowser, TheIndexLoadsWithoutConsoleErrorsAndItsTreeCollapses) {
  browser_->Open(Page("index.html"));
  EXPECT_EQ(browser_->Run("return document.querySelectorAll('ul.tree a').length").toInt(), 6);
  EXPECT_EQ(browser_->Run("return window.kalvaroSearchIndex.models.length").toInt(), 6);
  browser_->Click(browser_->Find("[data-tree=close]"));
  EXPECT_EQ(
      browser_->Run("return document.querySelectorAll('ul.tree details[open]').length").toInt(), 0);
  EXPECT_EQ(browser_->SevereLog(), "");
  Keep(browser_->ScreenshotPng(), "index-desktop.png");
}

TEST_F(SiteInBrowser, TheSearchFindsAComponentAndLeadsToItOnItsPage) {
  browser_->Open(Page("index.html"));
  browser_->Type(browser_->Find("#q"), "hexdisp");
  ASSERT_TRUE(browser_->WaitFor("return document.querySelectorAll('#results a').length > 0"));
  EXPECT_EQ(browser_->Run("return document.querySelectorAll('#results a').length").toInt(), 1);
  const QString result = browser_->Find("#results a");
  EXPECT_TRUE(browser_->Run("return document.querySelector('#results a').textContent")
                  .toString()
                  .contains("HEXDISP"));
  browser_->Click(result);
  ASSERT_TRUE(browser_->WaitFor("return location.pathname.endsWith('/models/Top.html')"));
  EXPECT_EQ(browser_
                ->Run("var t = document.querySelector(':target');"
                      "return t ? t.getAttribute('class') : ''")
                .toString(),
            "hit");
  EXPECT_EQ(browser_->SevereLog(), "");
}

TEST_F(SiteInBrowser, AClickOnTheCounter4ComponentOfTopOpensCounter4sPage) {
  browser_->Open(Page("models/Top.html"));
  EXPECT_EQ(browser_
                ->Run("return document.querySelector(\"a.sub[href='Counter4.html'] title\")"
                      ".textContent")
                .toString(),
            QString::fromUtf8("CNT1 \u00b7 Counter4 (sub-model)"));
  browser_->Click(browser_->Find("a.sub[href='Counter4.html'] rect"));
  ASSERT_TRUE(browser_->WaitFor("return location.pathname.endsWith('/models/Counter4.html')"));
  EXPECT_EQ(browser_->Run("return document.querySelector('h1').textContent").toString(),
            "Counter4");
  EXPECT_EQ(browser_->SevereLog(), "");
}

// Many colours and a fair share of drawn pixels: the page drawing shows, not a blank frame.
TEST_F(SiteInBrowser, AScreenshotOfTopsPageIsNotBlank) {
  browser_->Open(Page("models/Top.html"));
  const QByteArray png = browser_->ScreenshotPng();
  Keep(png, "top-desktop.png");
  const QImage shot = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shot.isNull());
  QSet<QRgb> colours;
  qint64 drawn = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      colours.insert(pixel);
      if (qGray(pixel) < 200) ++drawn;
    }
  EXPECT_GT(colours.size(), 50);
  EXPECT_GT(drawn, qint64{shot.width()} * shot.height() / 50);
}

// On a phone's width nothing is wider than the screen (the drawing shrinks, the tables
// scroll inside their boxes); in print the bar and the search are left out.
TEST_F(SiteInBrowser, PagesFitAPhoneScreenAndPrintWithoutTheirControls) {
  browser_->SetScreen(390, 844, true);
  for (const char* page : {"index.html", "models/Top.html", "models/Counter4.html"}) {
    SCOPED_TRACE(page);
    browser_->Open(Page(page));
    EXPECT_TRUE(
        browser_->Run("return document.documentElement.scrollWidth <= innerWidth").toBool());
  }
  Keep(browser_->ScreenshotPng(), "counter4-phone.png");
  browser_->Open(Page("models/Top.html"));
  Keep(browser_->ScreenshotPng(), "top-phone.png");
  browser_->Open(Page("index.html"));
  browser_->Type(browser_->Find("#q"), "cnt");
  browser_->WaitFor("return document.querySelectorAll('#results a').length > 0");
  Keep(browser_->ScreenshotPng(), "index-phone.png");
  browser_->EmulatePrint(true);
  for (const char* hidden : {".bar", ".search", ".tree-tools"})
    EXPECT_EQ(browser_
                  ->Run(QString("return getComputedStyle(document.querySelector('%1')).display")
                            .arg(hidden))
                  .toString(),
              "none")
        << hidden;
}

// What a screen reader meets of a page drawing: one group named for the model, the part
// areas in it (a sub-model's a link), and none of the painted texts, ruler numbers first.
TEST_F(SiteInBrowser, TheDrawingIsOneNamedGroupWhosePartsStayReachable) {
  browser_->Open(Page("models/Top.html"));
  EXPECT_GT(browser_->Run("return document.querySelectorAll('#drawing svg text').length").toInt(),
            40);
  EXPECT_EQ(browser_
                ->Run("return Array.from(document.querySelectorAll('svg text'))"
                      ".filter(function (t) { return !t.closest('[aria-hidden=true]'); }).length")
                .toInt(),
            0);
  const std::optional<QStringList> drawing =
      testing::ExposedBelow(*browser_, "group", "Drawing of Top");
  ASSERT_TRUE(drawing.has_value()) << "no group named \"Drawing of Top\"";
  EXPECT_TRUE(drawing->filter(QRegularExpression("^StaticText ")).isEmpty())
      << drawing->join("\n").toStdString();
  EXPECT_EQ(drawing->filter(QRegularExpression("^link ")).join("\n").toStdString(),
            "link CNT1 \u00b7 Counter4 (sub-model)\nlink FA1 \u00b7 FullAdder (sub-model)");
  EXPECT_EQ(drawing->filter(QRegularExpression("^graphics-symbol ")).size(),
            browser_->Run("return document.querySelectorAll('#drawing .hit').length").toInt());
  EXPECT_TRUE(
      drawing->contains(QString::fromUtf8("graphics-symbol 7 \u00b7 HEXDISP (special Part)")))
      << drawing->join("\n").toStdString();
  const std::optional<QStringList> symbol =
      testing::ExposedBelow(*browser_, "image", "Block symbol of Top");
  ASSERT_TRUE(symbol.has_value()) << "no image named \"Block symbol of Top\"";
  EXPECT_TRUE(symbol->isEmpty()) << symbol->join("\n").toStdString();
}

// Tab through the page to the first link of the drawing: a ring is drawn around it, which
// goes when the link loses the focus.
TEST_F(SiteInBrowser, ADrawingLinkReachedByKeyboardShowsAFocusRing) {
  browser_->Open(Page("models/Top.html"));
  const QString onLink = "return !!document.activeElement.closest('#drawing a')";
  for (int presses = 0; presses < 20 && !browser_->Run(onLink).toBool(); ++presses)
    browser_->PressKey(QString(QChar(0xE004)));
  ASSERT_TRUE(browser_->Run(onLink).toBool()) << "Tab does not reach the drawing's links";
  const QJsonObject ring =
      browser_
          ->Run(
              "var a = document.activeElement, s = getComputedStyle(a),"
              "    r = a.getBoundingClientRect();"
              "return { visible: a.matches(':focus-visible'), style: s.outlineStyle,"
              "         width: parseFloat(s.outlineWidth), left: r.left, top: r.top,"
              "         right: r.right, bottom: r.bottom };")
          .toObject();
  EXPECT_TRUE(ring["visible"].toBool());
  EXPECT_NE(ring["style"].toString().toStdString(), "none");
  EXPECT_GT(ring["width"].toDouble(), 0);
  const QByteArray png = browser_->ScreenshotPng();
  Keep(png, "top-link-focused.png");
  const QImage focused = QImage::fromData(png, "PNG");
  browser_->Run("document.activeElement.blur()");
  const QImage blurred = QImage::fromData(browser_->ScreenshotPng(), "PNG");
  ASSERT_EQ(focused.size(), blurred.size());
  // The pixels that change with the focus in a band around the link, clear of the line that
  // marks the part itself.
  const QRect link(QPoint(qRound(ring["left"].toDouble()), qRound(ring["top"].toDouble())),
                   QPoint(qRound(ring["right"].toDouble()), qRound(ring["bottom"].toDouble())));
  const QRect mark = link.adjusted(-2, -2, 2, 2);
  const QRect band = link.adjusted(-6, -6, 6, 6).intersected(focused.rect());
  int changed = 0;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x)
      if (!mark.contains(x, y) && focused.pixel(x, y) != blurred.pixel(x, y)) ++changed;
  EXPECT_GT(changed, link.width() + link.height()) << "no ring drawn around the link";
}

// At a phone's width the drawing is shrunk to a small overview; shown at its full size it
// scrolls sideways inside its box, not the page, and every link is big enough for a finger.
TEST_F(SiteInBrowser, OnAPhoneTheDrawingOpensAtFullSizeWithLinksAFingerCanHit) {
  browser_->SetScreen(390, 844, true);
  const QString smallestLink =
      "var least = Infinity;"
      "document.querySelectorAll('#drawing a').forEach(function (a) {"
      "  var r = a.getBoundingClientRect(); least = Math.min(least, r.width, r.height); });"
      "return least;";
  for (const char* page : {"models/Top.html", "models/Counter4.html"}) {
    SCOPED_TRACE(page);
    browser_->Open(Page(page));
    EXPECT_LT(browser_->Run(smallestLink).toDouble(), kLeastTapSize) << "shrunk";
    ASSERT_TRUE(OffersFullSize());
    ShowFullSize();
    EXPECT_EQ(browser_
                  ->Run("var svg = document.querySelector('#drawing svg');"
                        "return svg.getBoundingClientRect().width === svg.width.baseVal.value")
                  .toBool(),
              true);
    EXPECT_TRUE(browser_
                    ->Run("var box = document.getElementById('drawing');"
                          "return box.scrollWidth > box.clientWidth")
                    .toBool());
    EXPECT_TRUE(
        browser_->Run("return document.documentElement.scrollWidth <= innerWidth").toBool());
    EXPECT_GE(browser_->Run(smallestLink).toDouble(), kLeastTapSize);
  }
  Keep(browser_->ScreenshotPng(), "counter4-phone-full-size.png");
}

// A search hit opens its page with the part in the middle of the view, on a desktop with the
// drawing shrunk to fit and on a phone with it at full size, where it scrolls sideways too.
TEST_F(SiteInBrowser, ASearchHitIsCentredInTheView) {
  struct Screen {
    const char* Name;
    int Width;
    int Height;
    bool Phone;
  };
  for (const Screen& screen :
       {Screen{"desktop", 1280, 1000, false}, Screen{"phone", 390, 844, true}}) {
    SCOPED_TRACE(screen.Name);
    browser_->SetScreen(screen.Width, screen.Height, screen.Phone);
    OpenFirstSearchHit("hexsw");
    ASSERT_TRUE(browser_->WaitFor("return location.pathname.endsWith('/models/Top.html')"));
    if (screen.Phone) {
      ASSERT_TRUE(OffersFullSize());
      ShowFullSize();
    }
    // Sideways only where the drawing can scroll that way.
    const QString offCentre =
        "var r = document.querySelector(':target').getBoundingClientRect();"
        "var box = document.getElementById('drawing');"
        "var dx = box.scrollWidth > box.clientWidth ? r.left + r.width / 2 - innerWidth / 2 : 0;"
        "return [dx, r.top + r.height / 2 - innerHeight / 2];";
    const bool centred = browser_->WaitFor("return (function () {" + offCentre +
                                           "})().every(function (d) { return Math.abs(d) <= 2; })");
    const QJsonArray off = browser_->Run(offCentre).toArray();
    EXPECT_TRUE(centred) << "the hit's centre is off the view's by " << off[0].toDouble() << ", "
                         << off[1].toDouble();
    Keep(browser_->ScreenshotPng(),
         screen.Phone ? "search-hit-phone.png" : "search-hit-desktop.png");
  }
}

// The net of Top that joins U2's output to the counter's clock.
const char* const kClockNet = "Net CLKG: 2 pins, 2 wires";

// The script that finds the net option so named, as net.
QString FindNet(const char* label) {
  return QString(
             "var net = Array.from(document.querySelectorAll('.nets [role=option]'))"
             "  .find(function (n) { return n.getAttribute('aria-label') === '%1'; });")
      .arg(label);
}

// A point of the named net's wires (path 0) or of its first pin dot (path 1), in the view's
// CSS pixels.
QString NetPointScript(const char* label, int path) {
  return FindNet(label) +
         QString(
             "var path = net.querySelectorAll('path')[%1];"
             "var p = path.getPointAtLength(%1 ? 0 : path.getTotalLength() / 4);"
             "var at = new DOMPoint(p.x, p.y).matrixTransform(path.getScreenCTM());"
             "return [Math.round(at.x), Math.round(at.y)];")
             .arg(path);
}

QPoint NetPoint(WebDriver& browser, const char* label, int path) {
  const QJsonArray at = browser.Run(NetPointScript(label, path)).toArray();
  return {at[0].toInt(), at[1].toInt()};
}

int ChangedAround(const QImage& before, const QImage& after, QPoint at, int reach) {
  const QRect box = QRect(at, at).adjusted(-reach, -reach, reach, reach).intersected(before.rect());
  int changed = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
  return changed;
}

// The view as it is painted once what the page last changed has come to the screen.
QImage PaintedView(WebDriver& browser) {
  browser.Run(
      "return new Promise(function (done) {"
      "  requestAnimationFrame(function () { requestAnimationFrame(done); }); })");
  return QImage::fromData(browser.ScreenshotPng(), "PNG");
}

// The drawing's part of the view; the page around it is left out, where Chromium may smooth
// the rounded corners of boxes a little differently from one painting to the next.
QImage DrawingIn(WebDriver& browser, const QImage& view) {
  const QJsonArray box = browser
                             .Run(
                                 "var r = document.querySelector('#drawing svg')"
                                 "  .getBoundingClientRect();"
                                 "return [r.left, r.top, r.right, r.bottom].map(Math.round);")
                             .toArray();
  return view.copy(QRect(QPoint(box[0].toInt(), box[1].toInt()),
                         QPoint(box[2].toInt() - 1, box[3].toInt() - 1)));
}

QString NetStatus(WebDriver& browser) {
  return browser.Run("return document.getElementById('net-status').textContent").toString();
}

// The layer of nets paints nothing of its own: without it the page looks the same. Pointed
// at, a wire's net is laid over the drawing in the net colour, pins dotted, and named under
// it; the pointer gone, the page looks as before.
TEST_F(SiteInBrowser, PointingAtAWireShowsItsNetUntilThePointerLeaves) {
  browser_->SetScreen(1280, 1000, false);
  browser_->Open(Page("models/Top.html"));
  const QImage before = PaintedView(*browser_);
  const QImage drawing = DrawingIn(*browser_, before);
  EXPECT_EQ(NetStatus(*browser_), "");
  browser_->Run("document.querySelectorAll('.nets, .glow').forEach(function (g) { g.remove(); })");
  EXPECT_TRUE(DrawingIn(*browser_, PaintedView(*browser_)) == drawing)
      << "the nets change the drawing's pixels";

  browser_->Open(Page("models/Top.html"));
  const QPoint wire = NetPoint(*browser_, kClockNet, 0);
  const QPoint pin = NetPoint(*browser_, kClockNet, 1);
  browser_->MovePointer(wire.x(), wire.y());
  ASSERT_TRUE(browser_->WaitFor(
      QString("return document.getElementById('net-status').textContent === '%1'").arg(kClockNet)));
  const QImage shown = PaintedView(*browser_);
  Keep(browser_->ScreenshotPng(), "top-net-pointed.png");
  ASSERT_EQ(shown.size(), before.size());
  EXPECT_GT(ChangedAround(before, shown, wire, 5), 20) << "no highlight over the wire";
  EXPECT_GT(ChangedAround(before, shown, pin, 5), 20) << "no dot on the pin";
  const QColor over = shown.pixelColor(wire);
  EXPECT_GT(over.red(), 180) << over.name().toStdString();
  EXPECT_LT(over.blue(), 80) << over.name().toStdString();

  browser_->MovePointer(2, 2);
  ASSERT_TRUE(browser_->WaitFor("return document.getElementById('net-status').textContent === ''"));
  EXPECT_TRUE(DrawingIn(*browser_, PaintedView(*browser_)) == drawing)
      << "the highlight stays after the pointer left";
  EXPECT_EQ(browser_->SevereLog(), "");
}

// The nets are one Tab stop, right after the drawing's links; the arrow keys go from net to
// net, each named as it comes, and Escape puts the shown net away. A screen reader meets
// them as one list box of named options.
TEST_F(SiteInBrowser, TheNetsAreOneTabStopAfterTheLinksWalkedWithTheArrowKeys) {
  browser_->Open(Page("models/Top.html"));
  const QString onNet = "return !!document.activeElement.closest('.nets')";
  const QString lastLink =
      "var links = document.querySelectorAll('#drawing a');"
      "return document.activeElement === links[links.length - 1]";
  bool afterTheLastLink = false;
  for (int presses = 0; presses < 30 && !browser_->Run(onNet).toBool(); ++presses) {
    afterTheLastLink = browser_->Run(lastLink).toBool();
    browser_->PressKey(QString(QChar(0xE004)));
  }
  ASSERT_TRUE(browser_->Run(onNet).toBool()) << "Tab does not reach the nets";
  EXPECT_TRUE(afterTheLastLink) << "the nets do not follow the drawing's last link";
  const QString first =
      browser_
          ->Run("return document.querySelector('.nets [role=option]').getAttribute('aria-label')")
          .toString();
  EXPECT_EQ(NetStatus(*browser_), first);

  const QString down(QChar(0xE015));
  for (int presses = 0; presses < 20 && NetStatus(*browser_) != kClockNet; ++presses)
    browser_->PressKey(down);
  ASSERT_EQ(NetStatus(*browser_), kClockNet);
  EXPECT_TRUE(browser_
                  ->Run("var net = document.activeElement;"
                        "var stops = document.querySelectorAll('.nets [tabindex=\"0\"]');"
                        "return stops.length === 1 && stops[0] === net &&"
                        "  net.getAttribute('aria-selected') === 'true' &&"
                        "  document.querySelector('.glow').getAttribute('d') ==="
                        "    net.querySelector('path').getAttribute('d')")
                  .toBool());

  browser_->PressKey(QString(QChar(0xE00C)));
  EXPECT_EQ(NetStatus(*browser_), "");
  EXPECT_EQ(browser_->Run("return document.querySelectorAll('.nets .on').length").toInt(), 0);
  EXPECT_FALSE(browser_->Run("return document.querySelector('.glow').hasAttribute('d')").toBool());
  browser_->PressKey(down);
  EXPECT_NE(NetStatus(*browser_), "");
  EXPECT_NE(NetStatus(*browser_), kClockNet);

  browser_->PressKey(QString(QChar(0xE004)));
  EXPECT_FALSE(browser_->Run(onNet).toBool()) << "more than one Tab stop among the nets";
  EXPECT_EQ(NetStatus(*browser_), "");

  const std::optional<QStringList> nets = testing::ExposedBelow(*browser_, "listbox", "Nets");
  ASSERT_TRUE(nets.has_value()) << "no list box named \"Nets\"";
  EXPECT_EQ(nets->filter(QRegularExpression("^option (Net|Bus) .+: ")).size(), nets->size())
      << nets->join("\n").toStdString();
  EXPECT_EQ(
      nets->size(),
      browser_->Run("return document.querySelectorAll('.nets [role=option]').length").toInt());
  EXPECT_TRUE(nets->contains(QString("option ") + kClockNet)) << nets->join("\n").toStdString();
  EXPECT_EQ(browser_->SevereLog(), "");
}

// axe-core over every page, each as a desktop shows it and as a phone shows it with the
// drawing at full size; the index with search results listed.
class SiteInBrowserWithAxe : public SiteInBrowser {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = testing::AxeCoreMissing())
      GTEST_SKIP() << *missing;
    SiteInBrowser::SetUp();
  }

  void Show(const std::string& page) {
    browser_->Open(Page(page));
    if (page != "index.html") return;
    browser_->Type(browser_->Find("#q"), "cnt");
    ASSERT_TRUE(browser_->WaitFor("return document.querySelectorAll('#results a').length > 0"));
  }
};

TEST_F(SiteInBrowserWithAxe, NoPageHasAViolation) {
  const std::vector<std::string> pages = AllPages();
  ASSERT_EQ(pages.size(), 7U);
  for (const bool phone : {false, true}) {
    browser_->SetScreen(phone ? 390 : 1280, phone ? 844 : 1000, phone);
    for (const std::string& page : pages) {
      SCOPED_TRACE(page + (phone ? " on a phone at full size" : " on a desktop"));
      Show(page);
      if (phone && OffersFullSize()) ShowFullSize();
      EXPECT_EQ(testing::AxeViolations(*browser_).toStdString(), "");
    }
  }
}

// A net shown, by the focus on a desktop and by the pointer on a phone with the drawing at
// full size, leaves no violation either.
TEST_F(SiteInBrowserWithAxe, NoViolationWhileANetIsShown) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    browser_->SetScreen(phone ? 390 : 1280, phone ? 844 : 1000, phone);
    browser_->Open(Page("models/Top.html"));
    if (phone) {
      ASSERT_TRUE(OffersFullSize());
      ShowFullSize();
      browser_->Run(FindNet(kClockNet) +
                    "net.scrollIntoView({ block: 'center', inline: 'center' })");
      const QPoint wire = NetPoint(*browser_, kClockNet, 0);
      browser_->MovePointer(wire.x(), wire.y());
    } else {
      browser_->Run(FindNet(kClockNet) + "net.focus()");
    }
    ASSERT_TRUE(browser_->WaitFor(
        QString("return document.getElementById('net-status').textContent === '%1'")
            .arg(kClockNet)));
    EXPECT_EQ(testing::AxeViolations(*browser_).toStdString(), "");
  }
}

}  // namespace
}  // namespace kalvaro
