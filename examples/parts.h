#pragma once

// The part symbols the demo models place on their pages: gates drawn as gate shapes, ports,
// wiring helpers and the panel parts the viewer animates from their texts. Each function
// returns one symbol that lives for the whole run.

#include "symbols.h"

namespace kalvaro::demo::parts {

// Gates: inputs A, B (and C), output Y; 60 x 40 units, inputs at y 10, 30 (and 20), output
// at y 20. The OR family's front arcs reach below the symbol, so those gates are turned or
// mirrored in X only.
const SymbolSpec& And2();
const SymbolSpec& Nand2();
const SymbolSpec& Nand3();
const SymbolSpec& Or2();
const SymbolSpec& Nor2();
const SymbolSpec& Xor2();
// Input A, output Y; 50 (delay 60) x 20 units, pins at y 10.
const SymbolSpec& Not();
const SymbolSpec& Buffer();
const SymbolSpec& Delay();

// Ports: one pin P.
const SymbolSpec& InPort();        // pin on the right
const SymbolSpec& OutPort();       // pin on the left
const SymbolSpec& BidirPort();     // pin on the left
const SymbolSpec& OutBusPort();    // thick pin on the left
const SymbolSpec& BidirBusPort();  // thick pin on the left
const SymbolSpec& TestPoint();     // pin at the bottom

// Wiring: the junction's pins all lie at (10, 10).
const SymbolSpec& Junction4();  // pins W, E, N, S
const SymbolSpec& Junction3();  // pins W, E, S
const SymbolSpec& BusEntry();   // pins BUS at (0, 0) and BIT at (10, 10)
const SymbolSpec& NetLabel();   // pin P at (0, 5), the label runs right
const SymbolSpec& Note();       // nothing of its own: the viewer draws its first text on a box
const SymbolSpec& Frame(int width, int height, Wire style);  // a dashed or dotted section frame

// Panel parts.
const SymbolSpec& ToggleSwitch();  // output Y
const SymbolSpec& DipSwitch3();    // outputs A, B, C at the bottom
const SymbolSpec& HexSwitch();     // bus output D at the bottom
const SymbolSpec& HexDisplay();    // bus input D on the left
const SymbolSpec& Probe();         // input IN on the left
const SymbolSpec& Selector4();     // inputs I0 to I3 on the left, output Y on the right

}  // namespace kalvaro::demo::parts
