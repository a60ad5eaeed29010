#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// What an SVG or PDF picture says about itself to the programs that show or list it: the
// title their window, tab or file list shows. The maker (PictureCreator) and the language
// (kPictureLanguage) are the same for every picture.
struct PictureLabel {
  std::string Title;
};

// Where the model a picture shows comes from: its file ("Top.mod", or a path), and the
// library that holds it (a path), empty for a model file read on its own.
struct ModelOrigin {
  std::string Model;
  std::string Library;
};

// "Top — demo.mtr": the model without folders and ".mod", then what is shown of it when
// that is not its page ("Top block symbol — demo.mtr"), then the library's file name; the
// model alone when it has no library.
std::string PictureTitle(const ModelOrigin& origin, std::string_view shown = {});

// "Kalvaro 1.0": the program and its version, as the pictures name their maker.
std::string PictureCreator();

// The language of the words Kalvaro writes on its pictures, as the site's pages declare it.
inline constexpr const char* kPictureLanguage = "en";

}  // namespace kalvaro
