#pragma once

#include <string>

#include "model/compare/difference.h"

namespace kalvaro {

// The items of connection differences: a net or a bus net named by its port or net label
// (Name empty for a numbered one, whose number shifts with any edit), and a pin of a net
// that no port or label names, known by its component and pin ("U1 pin Y").
inline constexpr const char* kNetItem = "net";
inline constexpr const char* kBusNetItem = "bus net";
inline constexpr const char* kNetPinItem = "pin";

bool IsConnectionDifference(const Difference& difference);

// A connection difference in words, the net's name unquoted as the drawing shows it:
//   net CLKG lost pin FF2.CLK
//   net CLKG gained pin FF3.CLK
//   net CLK renamed: CLK -> CLKG
//   net removed: U2.A, U5.B
//   U1 pin Y now joins U3 pin A, was U2 pin A
std::string ConnectionLine(const Difference& difference);

}  // namespace kalvaro
