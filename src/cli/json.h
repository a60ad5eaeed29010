#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/symbols/geometry.h"

namespace kalvaro::cli {

// A small JSON tree for the command outputs. Object members keep the order they were added
// in, so outputs stay stable for scripts that diff them.
class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json() : value_(nullptr) {}
  Json(bool value) : value_(value) {}
  Json(int value) : value_(static_cast<std::int64_t>(value)) {}
  Json(std::int64_t value) : value_(value) {}
  Json(double value) : value_(value) {}
  // Strings are UTF-8, as every text inside the program.
  Json(std::string value) : value_(std::move(value)) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(Array value) : value_(std::move(value)) {}
  Json(Object value) : value_(std::move(value)) {}

  static Json Point(const UnitPoint& point) { return Array{point.X, point.Y}; }
  static Json Point(const PixelPoint& point) { return Array{point.X, point.Y}; }
  static Json Rect(const PixelRect& rect) {
    return Array{rect.Left, rect.Top, rect.Right, rect.Bottom};
  }
  static Json Strings(const std::vector<std::string>& texts);
  // A text such as a path given on the command line; the same as the string constructor.
  static Json Utf8(std::string text);

  // Arrays of plain values, and arrays of such arrays (points), stay on one line; everything
  // else is indented by two blanks.
  void Write(std::ostream& out, int indent = 0) const;

 private:
  struct Utf8Text {
    std::string Text;
  };
  explicit Json(Utf8Text value) : value_(std::move(value)) {}
  bool IsScalar() const;
  bool IsInline() const;
  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Utf8Text, Array, Object>
      value_;
};

std::ostream& operator<<(std::ostream& out, const Json& json);

}  // namespace kalvaro::cli
