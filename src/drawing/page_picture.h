#pragma once

#include <QSize>
#include <functional>
#include <optional>
#include <string>

class QPainter;

namespace kalvaro {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its ending (.png, .svg, .pdf in any letter case).
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// Runs paint on a picture of size pixels and writes it: a PNG image, or an SVG or PDF page
// of that size at 96 pixels per inch, so that texts keep the size they have on a screen.
// The picture is written whole or not at all: on a FileError (naming the file and the
// system's reason) an older file of that name stays as it was.
void WritePicture(const std::string& path, PictureFormat format, QSize size,
                  const std::function<void(QPainter&)>& paint);

}  // namespace kalvaro
