#include <gtest/gtest.h>

#include <QGuiApplication>

// Tests that draw text or images need the font database of a QGuiApplication; they run on
// the offscreen platform unless the caller chose another.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
