#pragma once

#include <functional>
#include <string>

namespace kalvaro {

struct ModelRecord;

// Width in pixels of a pin label as the sub-block panel draws it ("Arial" at 2 points).
using LabelWidth = std::function<int(const std::string& label)>;

// The block symbol built from a model's ports, as a page description: Data joins ports with a
// common stem and consecutive indexes into one range pin, Sample draws every port as a pin of
// its own. FormatError naming the file when the symbol extras or block texts cannot make one.
std::string BuildDataSymbol(const ModelRecord& model, const LabelWidth& width);
std::string BuildSampleSymbol(const ModelRecord& model, const LabelWidth& width);

}  // namespace kalvaro
