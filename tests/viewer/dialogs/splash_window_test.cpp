/*
 * Follows the splash window from its construction to its removal. Ten ticks remove it, whether a
 * test calls Tick by hand or the timer does so in the event loop, and CloseSplash ends it sooner.
 * The tests hold it in a QPointer, which turns null once the object is destroyed, so they can
 * observe the deletion itself.
 */
#include "viewer/dialogs/splash_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <string>
#include <vector>

namespace kalvaro {
namespace {

void RunDeferredDeletes() {
  // A null receiver covers all objects. No event loop runs in the test body, so a pending deletion
  // waits for this call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SplashWindow, IsBorderlessWithItsSizeLabelsAndRunningTimer) {
  SplashWindow splash;
  EXPECT_EQ(splash.size(), QSize(258, 247));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  std::vector<std::string> texts;
  for (const QLabel* label : splash.findChildren<QLabel*>()) {
    texts.push_back(label->text().toStdString());
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading..."), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Kalvaro"), texts.end());
  EXPECT_EQ(splash.Ticks(), 0);
  EXPECT_TRUE(splash.CloseTimer()->isActive());
  EXPECT_EQ(splash.CloseTimer()->interval(), 100);
}

TEST(SplashWindow, RemovesItselfAtTheTenthTickNotBefore) {
  QPointer<SplashWindow> splash = new SplashWindow;
  splash->show();
  for (int tick = 1; tick <= 9; ++tick)
    splash->Tick();
  RunDeferredDeletes();
  ASSERT_FALSE(splash.isNull());
  EXPECT_EQ(splash->Ticks(), 9);
  splash->Tick();
  // The window outlives its tenth tick until deferred deletes run, so its timer can still be read
  // here.
  EXPECT_FALSE(splash->CloseTimer()->isActive());
  RunDeferredDeletes();
  EXPECT_TRUE(splash.isNull());
}

TEST(SplashWindow, ItsTimerRemovesItOnceTheEventLoopRuns) {
  QPointer<SplashWindow> splash = ShowSplash();
  ASSERT_FALSE(splash.isNull());
  EXPECT_TRUE(splash->isVisible());
  // Ten ticks of 100 ms take about one second; the limit of 10000 ms leaves slack for a slow
  // machine.
  QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 10000);
  CloseSplash(splash);  // finds it gone and does nothing
  EXPECT_TRUE(splash.isNull());
}

TEST(SplashWindow, ProgramEntryRemovesItBeforeTheTimerDoes) {
  QPointer<SplashWindow> splash = ShowSplash();
  // A second pointer shows that the window was destroyed, not merely that the first pointer was
  // cleared.
  QPointer<SplashWindow> watch = splash;
  CloseSplash(splash);
  EXPECT_TRUE(splash.isNull());
  EXPECT_TRUE(watch.isNull());
  CloseSplash(splash);
}

}  // namespace
}  // namespace kalvaro
