#pragma once

#include <string>

namespace kalvaro {

// How a screen reader meets the site's drawings. Qt writes every painted text as a text
// element of its own: read out, a page drawing is a list of loose ruler numbers, pin names
// and value texts with nothing to say what each belongs to. The pictures keep their pixels;
// only what assistive technology is told changes.

// A page drawing as DrawSitePage makes it, as one group named label: what is painted is
// hidden from assistive technology, while the part areas over it stay reachable, each named
// by its title, a sub-model's as a link, and so does the list of nets after them. Markup
// without the "<svg" start comes back as it is.
std::string NamedPageDrawing(std::string svg, const std::string& label);

// A picture with nothing to reach inside (the block symbol), as one image named label.
std::string NamedPicture(std::string svg, const std::string& label);

}  // namespace kalvaro
