/*
 * Gives the page tests one common text measure, made for 96.
 */
#pragma once

#include "drawing/text_measure.h"
#include "model/symbols/symbol_orientation.h"
#include "support/page_lines.h"

namespace kalvaro::testing {

inline TextMeasure Measure() {
  return MakeTextMeasure(96);
}

}  // namespace kalvaro::testing
