// The demo library's pages as other programs show Kalvaro's SVG of them: rsvg-convert's
// pixels against Kalvaro's PNG of the same page.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "drawing/text_measure.h"
#include "publish/pictures/model_pictures.h"
#include "publish/publish_source.h"
#include "support/demo_library.h"
#include "support/svg_readers.h"

namespace kalvaro {
namespace {

const PublishSource& Demo() {
  static const PublishSource source = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  return source;
}

std::string PageOf(const std::string& model, PictureFormat format) {
  const LibraryChunk* file = Demo().Library.FindFile(model + ".mod");
  if (file == nullptr) throw std::runtime_error("the demo library has no " + model);
  const ModelRecord record =
      ReadModelRecord(std::string(Demo().Library.Content(*file)), Demo().Path + ": " + file->Name);
  PictureExportOptions options;
  options.Format = format;
  options.Settings = Demo().Settings;
  return DrawModelPictures(record, {file->Name, Demo().Path}, options, MakeTextMeasure(96)).Page;
}

class DemoPageInOtherReaders : public ::testing::TestWithParam<std::string> {};

// Lines, frames, dashes and fills land on the same pixels; what differs is antialiasing
// along curves, slants and letters, which Kalvaro draws without.
TEST_P(DemoPageInOtherReaders, ShowsThePixelsOfThePng) {
  if (!testing::HasRsvgConvert()) GTEST_SKIP() << testing::kNoRsvgConvert;
  const QImage png =
      QImage::fromData(QByteArray::fromStdString(PageOf(GetParam(), PictureFormat::Png)), "PNG");
  ASSERT_FALSE(png.isNull());
  const QImage read = testing::RsvgPicture(PageOf(GetParam(), PictureFormat::Svg), png.size());
  ASSERT_EQ(read.size(), png.size());
  const double share = static_cast<double>(testing::DifferingPixels(png, read)) /
                       (static_cast<double>(png.width()) * png.height());
  EXPECT_LT(share, 0.005) << GetParam() << ": " << share * 100 << "% of the pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Pages, DemoPageInOtherReaders,
                         ::testing::ValuesIn(testing::DemoModelNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kalvaro
