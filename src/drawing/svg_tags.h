#pragma once

#include <cstddef>
#include <string_view>

namespace kalvaro {

// Reading the tags of the SVG Qt's writer makes, for the passes that tidy it: every attribute
// value in double quotes, group tags "<g" then a space or the tag's end.

// Whether an opening group tag starts at i.
bool OpensGroup(std::string_view svg, std::size_t i);

// Whether a closing group tag starts at i.
bool ClosesGroup(std::string_view svg, std::size_t i);

// The end (one past '>') of the tag that starts at i, or the end of svg when it is cut short.
// A quoted value (a font name from a file) may hold '>'.
std::size_t TagEnd(std::string_view svg, std::size_t i);

// The attributes of one tag, name="value", one after the other.
class SvgAttributes {
 public:
  explicit SvgAttributes(std::string_view tag);

  // Moves to the next attribute; false after the last.
  bool Next();

  std::string_view Name() const { return tag_.substr(name_, equals_ - name_); }
  std::string_view Value() const { return tag_.substr(value_, end_ - value_); }
  // Where the value starts and ends (at its closing quote) in the tag.
  std::size_t ValueAt() const { return value_; }
  std::size_t ValueEnd() const { return end_; }

 private:
  std::string_view tag_;
  std::size_t at_ = 0;
  std::size_t name_ = 0, equals_ = 0, value_ = 0, end_ = 0;
};

}  // namespace kalvaro
