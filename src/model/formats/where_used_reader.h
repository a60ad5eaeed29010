#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/formats/where_used.h"

namespace kalvaro {

// Builds the where-used index of a folder's files: fileNames are the folder's file names
// (only model files count), readFile gives a file's bytes and throws when it cannot. A file
// that cannot be read or decoded is listed as unreadable; nothing is thrown out.
WhereUsed ReadWhereUsed(const std::vector<std::string>& fileNames,
                        const std::function<std::string(const std::string&)>& readFile);

}  // namespace kalvaro
