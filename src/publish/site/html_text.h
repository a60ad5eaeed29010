#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// Names and texts of a site come from model files: written into a page they must show as
// the text they are, never as markup.

// Text for an element's content or a quoted attribute value: & < > " ' as references.
std::string HtmlEscape(std::string_view text);

// A JSON string literal, quotes included. "<" is written as \u003c as well, so that a text
// such as "</script>" cannot end a script that holds the literal.
std::string JsonString(std::string_view text);

}  // namespace kalvaro
