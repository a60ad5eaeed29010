#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// Lines of a text section: a line ends at CR LF, a lone CR or a lone LF; a last line without
// an end is still a line; a NUL byte ends the text; an empty text has no lines.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace kalvaro
