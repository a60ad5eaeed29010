#include "viewer/dialogs/barred_name.h"

namespace kalvaro {

QString BarredName(const QString& name) {
  constexpr char16_t kCombiningOverline = 0x0305;
  QString barred;
  barred.reserve(2 * name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    barred += name[i];
    // The mark goes after a whole character: never between the halves of a surrogate pair.
    if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
      barred += name[++i];
    barred += QChar(kCombiningOverline);
  }
  return barred;
}

}  // namespace kalvaro
