#pragma once

// The models of the demo library, one function per family. Each returns the model files of
// its family; the block symbols of the models that other pages place as sub-blocks are
// shared here so that a page draws a sub-model exactly as its saved symbol.

#include <string>
#include <vector>

#include "page.h"
#include "symbols.h"

namespace kalvaro::demo {

struct DemoModel {
  std::string FileName;  // "Counter4.mod"
  std::string Bytes;
};

std::vector<DemoModel> GateModels();        // Mux2, PulseGen
std::vector<DemoModel> FlipFlopModels();    // DFF
std::vector<DemoModel> ArithmeticModels();  // FullAdder
std::vector<DemoModel> CounterModels();     // Counter4
std::vector<DemoModel> TopModels();         // Top

const SymbolSpec& DffSymbol();
const SymbolSpec& FullAdderSymbol();
const SymbolSpec& Counter4Symbol();

// A gate's texts: its name in its body (above a small gate), and last its output level, drawn in
// red beside the output pin of the symbol.
std::vector<ValueSpec> GateTexts(const SymbolSpec& gate, const std::string& name,
                                 const std::string& level);

// Writes the part table, port table and schematic of the page, then the rest of the model.
struct ModelTexts {
  std::string Name;                     // block text 0 and used models line 0
  std::string Comment;                  // block text 1
  std::vector<std::string> UsedModels;  // after the model itself
  std::string SavedSymbol;              // empty: none
};
std::string ModelBytes(const Page& page, const ModelTexts& texts, testing::ModelFileBuilder model);

}  // namespace kalvaro::demo
