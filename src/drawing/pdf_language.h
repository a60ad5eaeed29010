#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// A PDF file from Qt's writer with the language of its words in the document catalog (/Lang),
// which Qt has no setting for; screen readers and PDF checkers read it there. The catalog is
// written anew as an update appended to the file, so that nothing before it moves. A file
// whose trailer or catalog cannot be found comes back as it is.
std::string WithPdfLanguage(std::string pdf, std::string_view language);

}  // namespace kalvaro
