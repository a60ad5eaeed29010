#pragma once

class QLineEdit;

namespace kalvaro {

// Names the clear button that a line edit shows while it holds text: Qt leaves it nameless,
// so a screen reader would only say "button".
void NameClearButton(QLineEdit& edit);

}  // namespace kalvaro
