/*
 * Builds the one-line messages of file and format faults and the quoted excerpts shown in them. A
 * FormatError also keeps its source, place and problem apart, so that In and Within can compose a
 * new message as the fault passes outward.
 */
#include "model/text/errors.h"

#include <utility>

#include "model/text/utf8.h"

namespace kalvaro {
namespace {

std::string Compose(const std::string& source, const std::string& place,
                    const std::string& problem) {
  std::string message;
  // Empty parts leave no stray separator: a source "a.txt", no place and the problem "is missing"
  // give "a.txt: is missing".
  for (const std::string* part : {&source, &place, &problem}) {
    if (part->empty()) continue;
    if (!message.empty()) message += ": ";
    message += *part;
  }
  return message;
}

}  // namespace

FileError::FileError(const std::string& path, const std::string& problem)
    : Error(Compose(path, "", problem)) {}

FormatError::FormatError(std::string source, std::string place, std::string problem)
    : Error(Compose(source, place, problem)),
      source_(std::move(source)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

FormatError FormatError::In(const std::string& source) const {
  if (!source_.empty()) return *this;
  return FormatError(source, place_, problem_);
}

FormatError FormatError::Within(const std::string& outerPlace) const {
  std::string place = place_.empty() ? outerPlace : outerPlace + ", " + place_;
  return FormatError(source_, place, problem_);
}

// Counted in characters, so that a cut never splits one; control characters and bytes that
// are not UTF-8 show as "?".
std::string QuoteForMessage(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  std::size_t at = 0;
  for (std::size_t shown = 0; at < text.size() && shown < kShown; ++shown) {
    const Utf8Char c = ReadUtf8Char(text, at);
    if (!c.Valid || c.CodePoint < 0x20 || c.CodePoint == 0x7F)
      quoted += '?';
    else
      quoted.append(text, at, c.Size);
    at += c.Size;
  }
  if (at < text.size()) quoted += "...";
  return quoted + "\"";
}

}  // namespace kalvaro
