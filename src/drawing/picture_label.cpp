/*
 * Builds the title of a picture from the file names of its model and library, and the maker's name
 * from the program's version.
 */
#include "drawing/picture_label.h"

#include "model/text/ascii.h"
#include "version/version.h"

namespace kalvaro {
namespace {

std::string_view FileNameOf(std::string_view path) {
  // Only "/" separates folders; a path without one is returned whole.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PictureTitle(const ModelOrigin& origin, std::string_view shown) {
  std::string_view model = FileNameOf(origin.Model);
  // Letter case does not matter: "parts/Top.MOD" gives "Top".
  if (EndsWithAsciiFolded(model, ".mod")) model.remove_suffix(4);
  std::string title(model);
  if (!shown.empty()) title.append(" ").append(shown);
  if (!origin.Library.empty()) title.append(" \u2014 ").append(FileNameOf(origin.Library));
  return title;
}

std::string PictureCreator() {
  return std::string("Kalvaro ") + kVersion;
}

}  // namespace kalvaro
