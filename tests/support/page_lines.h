#pragma once

#include <string>
#include <vector>

namespace kalvaro::testing {

// A box of 20 x 10 units with an input pin on its left side: at zoom 10 the box spans
// (10, 0) ... (40, 20) and the pin's outer end is (0, 10).
inline const std::string kBoxSymbol =
    "BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";

// A symbol whose first element is a text: its bounds start at the origin.
inline const std::string kTextFirstSymbol =
    "TXT,2,10,10;601,1;0,0;5,0,0,8,0,Arial,T,0,0,0;0,0,0,0;1,0,0,0,0;5,5,10,10;";

// A two-input gate of eight elements (pins, fill, figure, text, label); the variant number
// changes its name and text.
inline std::string GateSymbol(int variant) {
  const std::string v = std::to_string(variant);
  return "G" + v +
         ",8,20,20;601,1;0,0;"
         "7,A,1,0,0,0,0,1,0,0;0,5,5,5;"
         "7,B,2,0,0,0,1,0,0,0;0,15,5,15;"
         "7,Y,3,1,0,1,0,0,0,0;20,10,15,10;"
         "1,16777215,0,0,0;5,0,15,20;"
         "4,0,0,0,0;5,0,15,20,10,20,10,0;"
         "6,0,255,1,0,2;5,0,15,10,5,20;"
         "5,0,0,2,0,Arial,&" +
         v + ",0,0,0;7,7,0,0;9,q" + v + ",Arial,2,400,0,0,0,0;20,10,25,10;";
}

// One box at (12, 7) and one mirrored in X at (40, 20); one wire held at scale 4 that is off
// the grid, and the two symbol lines.
inline std::vector<std::string> SmallPageLines() {
  return {
      "4,2,0,0,255,0,300,200,0,7,9,0,0,0,0,0,1",
      "0;5;12,7,0,0;0,0,0;1,1,U1,0,-5;",
      "0;5;40,20,0,0;1,0,0;0;",
      "1;-15;60,20,0,0;0,0,0;1,1,Hi,0,10;",
      "1;1;3,9;10,9;",
      kBoxSymbol,
      kTextFirstSymbol,
  };
}

}  // namespace kalvaro::testing
