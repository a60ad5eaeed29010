#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QUrl>
#include <memory>

#include "publish/publish_source.h"
#include "publish/site/library_site.h"
#include "support/temp_folder.h"
#include "web_driver.h"

namespace kalvaro {
namespace {

using testing::WebDriver;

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

  QString Page(const char* relative) const {
    return QUrl::fromLocalFile(QString::fromStdString((folder_ / "site" / relative).string()))
        .toString();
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

}  // namespace
}  // namespace kalvaro
