/*
 * Composes error messages as "source: place: problem". A format error also keeps the three parts,
 * so that In and Within can return a copy that says more about where it happened, with its message
 * composed anew.
 */
#include "model/errors.h"

#include <utility>

namespace kalvaro {
namespace {

std::string Compose(const std::string& source, const std::string& place,
                    const std::string& problem) {
  std::string message;
  for (const std::string* part : {&source, &place, &problem}) {
    // An empty part takes its separator with it: "a.mod", "" and "bad" give "a.mod: bad".
    if (part->empty()) continue;
    if (!message.empty()) message += ": ";
    message += *part;
  }
  return message;
}

}  // namespace

FileError::FileError(const std::string& path, const std::string& problem)
    : Error(Compose(path, "", problem)) {}

// The base is initialized before the members, so the message is composed before the strings are
// moved away.
FormatError::FormatError(std::string source, std::string place, std::string problem)
    : Error(Compose(source, place, problem)),
      source_(std::move(source)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

FormatError FormatError::In(const std::string& source) const {
  // A source already set is kept, so the first one named wins.
  if (!source_.empty()) return *this;
  return FormatError(source, place_, problem_);
}

FormatError FormatError::Within(const std::string& outerPlace) const {
  std::string place = place_.empty() ? outerPlace : outerPlace + ", " + place_;
  return FormatError(source_, place, problem_);
}

std::string QuoteForMessage(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Control bytes are masked so that quoted text cannot break the message into lines.
    quoted += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  if (text.size() > kShown) quoted += "...";
  return quoted + "\"";
}

}  // namespace kalvaro
