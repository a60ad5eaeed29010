#pragma once

#include <QColor>
#include <cstdint>

namespace kalvaro {

// Colours are stored as Windows colour words 0x00BBGGRR (red in the low byte). The high byte
// (palette and system colour marks) is ignored: only the three colour bytes are drawn.
QColor ColorFromWord(std::int32_t word);

// The constant colours of the drawings, as colour words.
constexpr std::int32_t kRedWord = 0x0000FF;
constexpr std::int32_t kWhiteWord = 0xFFFFFF;
constexpr std::int32_t kBlackWord = 0x000000;

}  // namespace kalvaro
