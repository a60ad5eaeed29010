#pragma once

#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"

namespace kalvaro {

// What a publication is made from: a library's packed files, its tree and its view
// settings, read and checked once.
struct PublishSource {
  std::string Path;   // the library file, UTF-8, for messages
  std::string Title;  // its name without folder and ending ("demo" for demo.mtr)
  LibraryImage Library;
  std::vector<TreeLine> Tree;  // empty when the library packs no tree file
  ViewSettings Settings;
};

// Reads a .mtr library. FileError or FormatError (naming the library) when it cannot be
// read, is damaged, or its tree file is.
PublishSource ReadPublishSource(const std::string& path);

}  // namespace kalvaro
