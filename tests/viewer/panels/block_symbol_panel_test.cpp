#include "viewer/panels/block_symbol_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <ostream>
#include <string>
#include <tuple>

#include "drawing/block_symbol_view.h"
#include "drawing/text_measure.h"
#include "library/reports.h"
#include "support/demo_library.h"

namespace kalvaro {
namespace {

// The inner money-green frame runs one pixel inside (8, 8) ... (w - 8, h - 8); the symbol keeps
// this many pixels clear of it on every side.
constexpr int kInnerFrame = 8;
constexpr int kMargin = 4;

struct PanelSize {
  const char* name;
  QSize size;
  friend void PrintTo(const PanelSize& panel, std::ostream* os) { *os << panel.name; }
};

// Everything the symbol draws: any pixel that is neither the white ground nor a frame's green.
QRect SymbolInk(const QImage& picture) {
  const QRgb white = QColor(Qt::white).rgb();
  const QRgb frame = QColor::fromRgb(kMoneyGreen).rgb();
  QRect ink;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (pixel != white && pixel != frame) ink |= QRect(x, y, 1, 1);
    }
  return ink;
}

class BlockSymbolFit : public ::testing::TestWithParam<std::tuple<const char*, PanelSize>> {};

// The labels, arrows, stubs and pin decorations count as much as the boxes: all of it stays
// inside the frame less the margin, and the symbol still fills the panel in the direction that
// limits it.
TEST_P(BlockSymbolFit, WholeSymbolInsideTheFrameFillingItsLimitingSide) {
  const auto& [name, panelSize] = GetParam();
  const ModelRecord model = testing::DemoModel(name);
  const ViewSettings settings = testing::DemoSettings();
  BlockSymbolPanel panel;
  panel.resize(panelSize.size);
  panel.Draw([&](QPainter& painter, QSize size) {
    BuildBlockSymbolView(painter, size, model, settings, MakeTextMeasure(96));
  });
  const QImage& picture = panel.Picture();
  ASSERT_EQ(picture.size(), panelSize.size);

  const int clear = kInnerFrame + 1 + kMargin;
  const QRect inside = picture.rect().adjusted(clear, clear, -clear, -clear);
  const QRect ink = SymbolInk(picture);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(inside.contains(ink))
      << "symbol from (" << ink.left() << ", " << ink.top() << ") to (" << ink.right() << ", "
      << ink.bottom() << "), room from (" << inside.left() << ", " << inside.top() << ") to ("
      << inside.right() << ", " << inside.bottom() << ")";
  const double across = double(ink.width()) / inside.width();
  const double down = double(ink.height()) / inside.height();
  EXPECT_GE(std::max(across, down), 0.9) << "fills " << across << " across, " << down << " down";
}

INSTANTIATE_TEST_SUITE_P(DemoModels, BlockSymbolFit,
                         ::testing::Combine(::testing::Values("Top", "Counter4", "FullAdder", "DFF",
                                                              "Mux2", "PulseGen"),
                                            ::testing::Values(PanelSize{"small", {90, 70}},
                                                              PanelSize{"square", {240, 240}},
                                                              PanelSize{"wide", {420, 150}},
                                                              PanelSize{"tall", {150, 420}},
                                                              PanelSize{"large", {600, 520}})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kalvaro
