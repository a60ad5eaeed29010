#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/page_state.h"
#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

struct ModelRecord;

// Reads a schematic text (header, component lines, wire lines, symbol descriptions) into a
// fresh page laid out at zoom. Any fault throws FormatError naming source, the line (counted
// from 1) and what is wrong; nothing is shared with a page on show, so a caller that keeps
// its page until this returns never shows a half-read one.
Page ParsePage(const std::vector<std::string>& lines, const std::string& source, std::int32_t zoom,
               const TextMeasure& measure);

// The page of a model: its schematic text.
Page ReadModelPage(const ModelRecord& model, std::int32_t zoom, const TextMeasure& measure);

}  // namespace kalvaro
