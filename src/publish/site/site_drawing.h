#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

// One component of a page as a site names it and finds it.
struct SiteComponent {
  int Index = 0;       // on the page; its box in the drawing has the id "c" + Index
  std::string Label;   // the first value text, else the symbol's name
  std::string Symbol;  // the symbol's name; a sub-model's is the model's
  std::string Kind;    // "sub-model", "AND", "special Part"...
  std::vector<std::string> Texts;
};

struct SiteDrawing {
  std::string Svg;
  std::vector<SiteComponent> Components;
  bool HasNets = false;  // the drawing holds a layer of nets (see NetLayer)
};

// The page of a model as a site shows it: the part of the sheet its drawing covers, with a
// margin, drawn as the sheet shows it; over it one transparent box per component that names
// it and its kind when the pointer rests on it, a link to the model's page for a sub-model
// that pageOf (given the model's name) finds a page for; over those the page's nets. FormatError
// when the page does not read.
SiteDrawing DrawSitePage(const ModelRecord& model, const ViewSettings& settings,
                         const TextMeasure& measure,
                         const std::function<std::string(const std::string&)>& pageOf);

// The block symbol as the sub-block panel chooses it, and the panel's note when it stands in
// for a missing saved symbol. FormatError when the symbol does not read.
struct SiteSymbol {
  std::string Svg;
  std::string Note;
};
SiteSymbol DrawSiteSymbol(const ModelRecord& model, const ViewSettings& settings,
                          const TextMeasure& measure);

}  // namespace kalvaro
