/*
 * Reads whole-number command options with a range check.
 */
#include "cli/command.h"
#include "model/text/numbers.h"

namespace kalvaro::cli {

int IntOption(const Args& args, const std::string& name, int fallback, int low, int high) {
  const std::string* text = args.Value(name);
  if (text == nullptr) return fallback;
  // Text that is no number and a number out of range give the same error. The fallback above is
  // returned unchecked, so callers may pass one outside low to high.
  std::optional<std::int32_t> value = TryStrToInt(*text);
  if (!value || *value < low || *value > high)
    throw UsageError("--" + name + " takes a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not \"" + *text + "\"");
  return *value;
}

}  // namespace kalvaro::cli
