#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// A name that can be a file of a library and of the folder it is unpacked into: not empty,
// no "\", "/" or ":", not "." or "..", no NUL or line end.
bool IsPlainFileName(std::string_view name);

// File names compare without regard to ASCII letter case, as on the system the libraries come
// from; other characters compare exactly. FileNameKey is the form two such names share.
std::string FileNameKey(std::string_view name);
bool SameFileName(std::string_view a, std::string_view b);
// The packing order: by FileNameKey, then by bytes, so that the order is total.
bool FileNameLess(std::string_view a, std::string_view b);

// Matches the mask "*.mod" as Windows does: the extension without regard to case.
bool HasModelExtension(std::string_view name);

}  // namespace kalvaro
