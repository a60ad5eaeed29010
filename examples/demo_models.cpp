#include "demo_models.h"

#include <utility>

#include "support/model_file_builder.h"

namespace kalvaro::demo {

std::vector<ValueSpec> GateTexts(const SymbolSpec& gate, const std::string& name,
                                 const std::string& level) {
  const Pt output = gate.PinPoint("Y");
  // Inside a gate body when there is room, above a small one.
  const Pt nameAt = gate.Height() >= 40 ? Pt{20, 15} : Pt{15, -10};
  return {{name, nameAt.X, nameAt.Y}, {level, output.X, output.Y - 10}};
}

std::string ModelBytes(const Page& page, const ModelTexts& texts, testing::ModelFileBuilder model) {
  page.WriteTo(model);
  model.UsedModel(texts.Name);
  for (const std::string& used : texts.UsedModels)
    model.UsedModel(used);
  // The triple records when the block was last edited: year, month, revision.
  model.BlockValue(2024, 3, 1).BlockText(texts.Name).BlockText(texts.Comment);
  if (!texts.SavedSymbol.empty()) model.SavedSymbol(texts.SavedSymbol);
  return model.Bytes();
}

}  // namespace kalvaro::demo
