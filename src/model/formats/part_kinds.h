#pragma once

#include <string>

namespace kalvaro {

// Display name of a part kind code, exactly as the structure report shows it (some names
// end in a blank); codes without a name are "special Part".
std::string PartKindName(int kindCode);

}  // namespace kalvaro
