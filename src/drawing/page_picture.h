#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "drawing/picture_label.h"

class QPainter;

namespace kalvaro {

enum class PictureFormat { Png, Svg, Pdf };

// The resolution every picture is written at, so that texts keep the size they have on a
// screen.
inline constexpr int kPictureDpi = 96;

// The format a file name asks for by its ending (.png, .svg, .pdf in any letter case).
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// Runs paint on a picture of size pixels and writes it: a PNG image, or an SVG or PDF page
// of that size at 96 pixels per inch, so that texts keep the size they have on a screen.
// SVG and PDF pages carry label's title (without one, the name of the file), Kalvaro and its
// version as their maker, and the language; an SVG's outlines lie on the pixels a PNG of
// the same picture has them on. The picture is written whole or not at all: on a FileError
// (naming the file and the system's reason) an older file of that name stays as it was.
void WritePicture(const std::string& path, PictureFormat format, QSize size,
                  const std::function<void(QPainter&)>& paint, const PictureLabel& label = {});

// The bytes WritePicture writes, for a writer of its own (one picture written to several
// files, or many files with one clean-up at the end). A FileError naming path when the
// picture cannot be made.
std::string EncodePicture(const std::string& path, PictureFormat format, QSize size,
                          const std::function<void(QPainter&)>& paint,
                          const PictureLabel& label = {});

// A picture size, or an Error naming input when it is empty or would take gigabytes.
QSize CheckedPictureSize(std::int64_t width, std::int64_t height, const std::string& input);

}  // namespace kalvaro
