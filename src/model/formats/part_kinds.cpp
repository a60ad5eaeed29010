/*
 * Maps a part kind code to its display text through one switch, in which several codes may share a
 * name.
 */
#include "model/formats/part_kinds.h"

namespace kalvaro {

std::string PartKindName(int kindCode) {
  switch (kindCode) {
    case 101:
      return "conveyer";
    case 102:
    case 131:
      return "AND ";
    case 103:
    case 132:
      return "OR ";
    case 104:
    case 133:
      return "XOR ";
    case 105:
    case 134:
      return "NAND ";
    case 106:
    case 135:
      return "NOR ";
    case 107:
      return "NXOR ";
    case 108:
      return "NOT ";
    // Kept apart from 107 because the spelling differs, and the report shows it exactly.
    case 136:
      return "NXor ";
    case 155:
    case 156:
      return "Retard ";
    case 187:
    case 188:
    case 189:
    case 190:
      return "Buffer";
    default:
      return "special Part";
  }
}

}  // namespace kalvaro
