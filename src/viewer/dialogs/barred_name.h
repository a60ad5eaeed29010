#pragma once

#include <QString>

namespace kalvaro {

// A name the sheet draws with a bar over it (an active-low pin), as list text: a combining
// overline (U+0305) after each of its characters. Lists show it barred in any font, it copies
// as text, and it never equals the plain name yet starts like it.
QString BarredName(const QString& name);

}  // namespace kalvaro
