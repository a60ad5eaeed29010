/*
 * Prints a Json tree as text by recursion: Write finds out which alternative the value holds,
 * prints plain values directly, and calls itself for the items of arrays and objects with the
 * indent raised by two. Strings and member names share one escaping routine, so both text
 * alternatives come out alike. IsScalar and IsInline decide the layout, not the content.
 */
#include "cli/json.h"

#include <cstdio>
#include <iomanip>

namespace kalvaro::cli {
namespace {

void WriteUtf8(std::ostream& out, const std::string& text) {
  out << '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      case '\t':
        out << "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out << escaped;
        } else {
          out << c;
        }
    }
  }
  out << '"';
}

void WriteString(std::ostream& out, const std::string& text) {
  WriteUtf8(out, text);
}

void NewLine(std::ostream& out, int indent) {
  out << '\n' << std::string(indent, ' ');
}

}  // namespace

Json Json::Strings(const std::vector<std::string>& texts) {
  Array array;
  array.reserve(texts.size());
  for (const std::string& text : texts)
    array.emplace_back(text);
  return array;
}

Json Json::Utf8(std::string text) {
  return Json(Utf8Text{std::move(text)});
}

bool Json::IsScalar() const {
  return !std::holds_alternative<Array>(value_) && !std::holds_alternative<Object>(value_);
}

// Looks one level deep: [1, 2] is inline, [[1, 2]] is not. Write asks this of an array's items, so
// a list of points stays flat and anything nested deeper is broken over lines.
bool Json::IsInline() const {
  if (IsScalar()) return true;
  const Array* array = std::get_if<Array>(&value_);
  if (array == nullptr) return false;
  for (const Json& item : *array)
    if (!item.IsScalar()) return false;
  return true;
}

void Json::Write(std::ostream& out, int indent) const {
  if (std::holds_alternative<std::nullptr_t>(value_)) {
    out << "null";
  } else if (const bool* flag = std::get_if<bool>(&value_)) {
    out << (*flag ? "true" : "false");
  } else if (const std::int64_t* number = std::get_if<std::int64_t>(&value_)) {
    out << *number;
  } else if (const double* real = std::get_if<double>(&value_)) {
    // Seventeen significant digits are enough to read a finite double back exactly; 0.1 prints as
    // 0.10000000000000001.
    out << std::setprecision(17) << *real;
  } else if (const std::string* text = std::get_if<std::string>(&value_)) {
    WriteString(out, *text);
  } else if (const Utf8Text* utf8 = std::get_if<Utf8Text>(&value_)) {
    WriteUtf8(out, utf8->Text);
  } else if (const Array* array = std::get_if<Array>(&value_)) {
    // An empty array leaves this true and prints as []. An object is not inline, so a single one
    // puts every item on its own line.
    bool flat = true;
    for (const Json& item : *array)
      flat = flat && item.IsInline();
    out << '[';
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (i > 0) out << (flat ? ", " : ",");
      if (!flat) NewLine(out, indent + 2);
      (*array)[i].Write(out, indent + 2);
    }
    if (!flat && !array->empty()) NewLine(out, indent);
    out << ']';
  } else {
    const Object& object = std::get<Object>(value_);
    out << '{';
    for (std::size_t i = 0; i < object.size(); ++i) {
      if (i > 0) out << ',';
      NewLine(out, indent + 2);
      WriteString(out, object[i].first);
      out << ": ";
      object[i].second.Write(out, indent + 2);
    }
    if (!object.empty()) NewLine(out, indent);
    out << '}';
  }
}

std::ostream& operator<<(std::ostream& out, const Json& json) {
  json.Write(out);
  return out;
}

}  // namespace kalvaro::cli
