#pragma once

// The part symbols the demo models place on their pages: gates drawn as gate shapes, ports,
// wiring helpers and the panel parts the viewer animates from their texts. Each function
// returns one symbol that lives for the whole run.

#include "symbols.h"

namespace kalvaro::demo::parts {

// Gates: inputs A, B (and C), output Y; 60 x 40 units, inputs at y 10, 30 (and 20), output
// at y 20. The OR family's front arcs reach below the symbol, so those gates are turned or
// mirrored in X only.
const TSymbol& And2();
const TSymbol& Nand2();
const TSymbol& Nand3();
const TSymbol& Or2();
const TSymbol& Nor2();
const TSymbol& Xor2();
// Input A, output Y; 50 (delay 60) x 20 units, pins at y 10.
const TSymbol& Not();
const TSymbol& Buffer();
const TSymbol& Delay();

// Ports: one pin P.
const TSymbol& InPort();        // pin on the right
const TSymbol& OutPort();       // pin on the left
const TSymbol& BidirPort();     // pin on the left
const TSymbol& OutBusPort();    // thick pin on the left
const TSymbol& BidirBusPort();  // thick pin on the left
const TSymbol& TestPoint();     // pin at the bottom

// Wiring: the junction's pins all lie at (10, 10).
const TSymbol& Junction4();  // pins W, E, N, S
const TSymbol& Junction3();  // pins W, E, S
const TSymbol& BusEntry();   // pins BUS at (0, 0) and BIT at (10, 10)
const TSymbol& NetLabel();   // pin P at (0, 5), the label runs right
const TSymbol& Note();       // nothing of its own: the viewer draws its first text on a box
const TSymbol& Frame(int width, int height, TLine style);  // a dashed or dotted section frame

// Panel parts.
const TSymbol& ToggleSwitch();  // output Y
const TSymbol& DipSwitch3();    // outputs A, B, C at the bottom
const TSymbol& HexSwitch();     // bus output D at the bottom
const TSymbol& HexDisplay();    // bus input D on the left
const TSymbol& Probe();         // input IN on the left
const TSymbol& Selector4();     // inputs I0 to I3 on the left, output Y on the right

}  // namespace kalvaro::demo::parts
