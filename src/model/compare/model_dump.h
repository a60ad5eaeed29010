#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "model/formats/model_record.h"
#include "model/formats/page_text.h"

namespace kalvaro {

// The symbol line a component of a page text names (ReadPageText checked that it exists),
// and the name comparisons and dumps give the component: its first value text, else its
// symbol's name.
const std::string& ComponentSymbolLine(const PageText& page, const PlacedComponent& component);
std::string ComponentName(const PageText& page, const PlacedComponent& component);

// Every section and structure of a model as text, one item per line, each line starting
// with prefix: section sizes, the part table, the ports, the symbol extras, the used models,
// the block values and texts, the saved symbol and the schematic (header, components with
// their value texts, wires, symbol lines). The same model always gives the same text, so
// that two versions compare line by line. A schematic that does not read is written as its
// lines, after a line saying why.
void DumpModel(std::ostream& out, const ModelRecord& model, std::string_view prefix = {});

}  // namespace kalvaro
