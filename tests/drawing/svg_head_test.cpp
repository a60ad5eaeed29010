/*
 * Tests the head of SVG pictures: size, language, title and description. Most checks encode a
 * small picture and parse the result with an XML reader, so they hold for what a reader sees and
 * not for the exact spelling. The last test calls WithSvgHead directly on fixed text.
 */
#include "drawing/svg_head.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <string>

#include "drawing/page_picture.h"

namespace kalvaro {
namespace {

// What an XML reader finds in a picture's head.
struct Head {
  std::map<std::string, std::string> Root;  // the svg element's attributes by qualified name
  QString Title, Description;
  int Titles = 0, Descriptions = 0;
  bool WellFormed = false;
};

Head ReadHead(const std::string& svg) {
  Head head;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"svg") {
      for (const QXmlStreamAttribute& attribute : xml.attributes())
        head.Root[attribute.qualifiedName().toString().toStdString()] =
            attribute.value().toString().toStdString();
    } else if (xml.name() == u"title") {
      ++head.Titles;
      // Reads up to the closing tag, so the loop goes on after the element. A child element inside
      // would raise a reader error and clear WellFormed.
      head.Title = xml.readElementText();
    } else if (xml.name() == u"desc") {
      ++head.Descriptions;
      head.Description = xml.readElementText();
    }
  }
  // The loop also ends on a parse error, so hasError() is what tells a complete document from a
  // broken one.
  head.WellFormed = !xml.hasError();
  return head;
}

std::string Picture(const std::string& path, const PictureLabel& label) {
  return EncodePicture(
      path, PictureFormat::Svg, QSize(160, 40),
      [](QPainter& painter) { painter.drawLine(2, 2, 100, 30); }, label);
}

TEST(SvgHead, NamesThePictureItsMakerAndLanguage) {
  // The title holds &, <, quotes and a non-ASCII dash; it reads back unchanged only if it was
  // escaped and encoded properly.
  Head head = ReadHead(Picture("out/x.svg", {"A & B <\"C\"> \u2014 demo.mtr"}));
  ASSERT_TRUE(head.WellFormed);
  EXPECT_EQ(head.Root["width"], "160");
  EXPECT_EQ(head.Root["height"], "40");
  EXPECT_EQ(head.Root["viewBox"], "0 0 160 40");
  EXPECT_EQ(head.Root["xml:lang"], "en");
  EXPECT_EQ(head.Root["lang"], "en");
  EXPECT_EQ(head.Titles, 1);
  EXPECT_EQ(head.Title, QString::fromUtf8("A & B <\"C\"> \u2014 demo.mtr"));
  EXPECT_EQ(head.Descriptions, 1);
  EXPECT_TRUE(head.Description.contains(QRegularExpression("^Drawn with Kalvaro \\d+\\.\\d+$")))
      << head.Description.toStdString();
}

TEST(SvgHead, WithoutATitleTheFileNames) {
  // The folder and only the last extension are removed, so the inner dot stays.
  EXPECT_EQ(ReadHead(Picture("out/top.view.svg", {})).Title, "top.view");
}

TEST(SvgHead, KeepsWhatFollowsAndMarkupWithoutSvg) {
  const std::string qt =
      "<?xml version=\"1.0\"?>\n<svg width=\"1mm\"\n viewBox=\"0 0 4 4\">\n"
      "<title>Qt SVG Document</title>\n<desc>Generated with Qt</desc>\n<defs>\n</defs>\n<g/>\n"
      "</svg>\n";
  // Qt's own title must go, while the text after its description stays byte for byte. Input
  // without an svg element comes back unchanged.
  const std::string out = WithSvgHead(qt, QSize(4, 4), {"T"});
  EXPECT_TRUE(out.ends_with("</desc>\n<defs>\n</defs>\n<g/>\n</svg>\n")) << out;
  EXPECT_EQ(out.find("Qt SVG Document"), std::string::npos);
  EXPECT_EQ(WithSvgHead("<g/>", QSize(4, 4), {"T"}), "<g/>");
}

}  // namespace
}  // namespace kalvaro
