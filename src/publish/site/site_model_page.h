#pragma once

#include <string>
#include <vector>

#include "model/formats/model_file.h"
#include "model/formats/structure_rows.h"

namespace kalvaro {

// A link of a site page: the text it shows and where it leads, relative to the page; no
// target when the library does not hold what the text names.
struct SiteLink {
  std::string Text;
  std::string Target;
};

// Everything one model page shows, made by the export before the page is written.
struct ModelPageParts {
  std::string Library;           // the library's title
  std::string Name;              // the model's name, without ".mod"
  std::vector<SiteLink> Groups;  // the groups above its tree entry, outermost first
  std::string PageSvg;           // the page drawing, with its links; empty on a fault
  bool PageHasNets = false;      // the drawing holds a layer of nets to name under it
  std::string SymbolSvg;         // the block symbol; empty when it cannot be drawn
  std::string SymbolNote;        // shown under the block symbol
  std::string Fault;             // why the model could not be shown, when it could not
  std::vector<Port> Ports;
  std::vector<StructureRow> Structure;
  std::vector<SiteLink> Uses;   // the models it uses
  std::vector<SiteLink> Users;  // the models that use it
};

// The HTML of a model page that lies one folder below the site's index and style sheet.
// Every text is escaped, and every link target must be percent-encoded already.
std::string ModelPageHtml(const ModelPageParts& parts);

// The name a port's kind code stands for in a ports table.
std::string PortKindText(int kindCode);

}  // namespace kalvaro
