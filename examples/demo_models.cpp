#include "demo_models.h"

#include <utility>

#include "support/model_file_builder.h"

namespace kalvaro::demo {

std::vector<TValue> GateTexts(const TSymbol& gate, const std::string& name,
                              const std::string& level) {
  const TPt output = gate.PinPoint("Y");
  // Inside a gate body when there is room, above a small one.
  const TPt nameAt = gate.Height() >= 40 ? TPt{20, 15} : TPt{15, -10};
  return {{name, nameAt.X, nameAt.Y}, {level, output.X, output.Y - 10}};
}

std::string ModelBytes(const TPage& page, const TModelTexts& texts,
                       testing::ModelFileBuilder model) {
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
