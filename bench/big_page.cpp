/*
 * Generates the text lines of two synthetic schematic pages, one heavy in placed gates and wires,
 * the other in the content of a single symbol. Both emit a header with the last component and wire
 * indexes, then the components, any wires, and the symbols last. Components refer to symbols by
 * position, so symbol order matters.
 */
#include "big_page.h"

#include "support/page_lines.h"

namespace kalvaro::bench {
namespace {

constexpr int kSide = 100;  // 100 x 100 components
constexpr int kPitch = 30;  // description units between components
constexpr int kSymbols = 20;

}  // namespace

std::vector<std::string> BigPageLines() {
  const int count = kSide * kSide;
  const int sheet = kSide * kPitch + 100;
  std::vector<std::string> lines;
  lines.push_back("5," + std::to_string(count - 1) + "," + std::to_string(count - 1) + ",0,0,0," +
                  std::to_string(sheet) + "," + std::to_string(sheet) + ",0,0,0,0,0,0,0,0,1");
  for (int i = 0; i < count; ++i) {
    const int x = 50 + (i % kSide) * kPitch, y = 50 + (i / kSide) * kPitch;
    // Because 4 divides the 20 symbols, a symbol always comes in the same orientation. Gate 137
    // uses symbol 17, orientation "1,0,0" and value D=4, at (1160, 80).
    const std::string orientation = (i % 4 == 1)   ? "1,0,0"
                                    : (i % 4 == 2) ? "0,1,0"
                                    : (i % 4 == 3) ? "0,0,1"
                                                   : "0,0,0";
    lines.push_back(std::to_string(i % kSymbols) + ";5;" + std::to_string(x) + "," +
                    std::to_string(y) + ",0,0;" + orientation + ";2,1,U" + std::to_string(i) +
                    ",0,-5,1,D=" + std::to_string(i % 7) + ",0,25;");
  }
  for (int i = 0; i < count; ++i) {
    // Each wire runs 5 right and 15 down, ending 25 units from the gate's origin both ways, short
    // of the next gate at 30.
    const int x = 50 + (i % kSide) * kPitch + 20, y = 50 + (i / kSide) * kPitch + 10;
    lines.push_back("2;" + std::string(i % 5 == 0 ? "0" : "1") + ";" + std::to_string(x) + "," +
                    std::to_string(y) + ";" + std::to_string(x + 5) + "," + std::to_string(y) +
                    ";" + std::to_string(x + 5) + "," + std::to_string(y + 15) + ";");
  }
  for (int s = 0; s < kSymbols; ++s)
    lines.push_back(testing::GateSymbol(s));
  return lines;
}

std::vector<std::string> SharedSymbolPageLines(int elements, int components) {
  // Smallest square that holds all components: 10 need a side of 4, which gives a sheet of 220.
  int side = 1;
  while (side * side < components)
    ++side;
  const int sheet = side * kPitch + 100;
  std::vector<std::string> lines;
  lines.push_back("5," + std::to_string(components - 1) + ",-1,0,0,0," + std::to_string(sheet) +
                  "," + std::to_string(sheet) + ",0,0,0,0,0,0,0,0,0");
  for (int i = 0; i < components; ++i) {
    const int x = 50 + (i % side) * kPitch, y = 50 + (i / side) * kPitch;
    lines.push_back("0;5;" + std::to_string(x) + "," + std::to_string(y) + ",0,0;0,0,0;0;");
  }
  // The announced element count must match the rectangles appended below.
  std::string symbol = "MANY," + std::to_string(elements) + ",20,20;601,1;0,0;";
  for (int e = 0; e < elements; ++e) {
    // Keeps every unit rectangle inside the 20 by 20 box. There are 361 places, so element 361
    // lands on element 0 again, and element 400 is at (1, 2).
    const int x = e % 19, y = (e / 19) % 19;
    symbol += "1,16777215,0,0,0;" + std::to_string(x) + "," + std::to_string(y) + "," +
              std::to_string(x + 1) + "," + std::to_string(y + 1) + ";";
  }
  lines.push_back(symbol);
  return lines;
}

}  // namespace kalvaro::bench
