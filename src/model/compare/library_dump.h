#pragma once

#include <ostream>
#include <string>

#include "model/formats/library_file.h"

namespace kalvaro {

// Every part of a library as text, one item per line, the same library always giving the
// same text whatever order it packs its files in: the settings lines, the packed files by
// name (letter case aside) with their sizes, the tree indented by depth, then every model
// file dumped (see DumpModel) with its name in front of each line, and every other file as a
// checksum of its bytes. A model that does not read is one line saying why; oddities of the
// packing (skipped names, replaced chunks, trailing bytes) are listed at the end.
void DumpLibrary(std::ostream& out, const LibraryImage& image, const std::string& source);

}  // namespace kalvaro
