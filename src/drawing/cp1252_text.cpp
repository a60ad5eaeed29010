/*
 * Converts between single-byte text and QString one unit at a time. Decoding keeps the length,
 * while encoding drops one unit for each surrogate pair.
 */
#include "drawing/cp1252_text.h"

#include "model/codepage.h"

namespace kalvaro {

QString DecodeCp1252(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text[static_cast<qsizetype>(i)] = QChar(Cp1252CodeUnit(static_cast<unsigned char>(bytes[i])));
  return text;
}

std::string EncodeCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the first plane is one "?", not two.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    // After a pair, i stands on its low half, so the pair adds this one byte and the loop moves
    // past both halves.
    bytes += Cp1252Byte(text[i].unicode());
  }
  return bytes;
}

}  // namespace kalvaro
