// Feeds arbitrary bytes to the model file reader and asks for everything it can answer: every
// outcome must be a model or a kalvaro::Error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/formats/model_file.h"
#include "model/text/errors.h"

namespace {

template <class Operation>
void Attempt(Operation&& operation) {
  try {
    operation();
  } catch (const kalvaro::Error&) {
  }
}

void UseEverything(kalvaro::ModelFile& model) {
  for (std::int32_t i = -1; i <= model.LastPart() + 1; ++i) {
    Attempt([&] {
      kalvaro::Part part;
      model.ReadPart(i, part);
    });
  }
  for (std::int32_t i = -1; i <= model.LastPort() + 1; ++i) {
    Attempt([&] {
      kalvaro::Port port;
      model.ReadPort(i, port);
    });
  }
  Attempt([&] { model.LoadSymbolExtras(); });
  Attempt([&] { model.LoadBlockTexts(); });
  Attempt([&] { model.LoadUsedModels(); });
  Attempt([&] { model.GetSavedSymbol(); });
  Attempt([&] { model.SchematicLines(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kalvaro::ModelFile model;
  try {
    model.LoadModelBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.mod");
  } catch (const kalvaro::Error&) {
    return 0;
  }
  UseEverything(model);
  return 0;
}
