#pragma once

class QWidget;

namespace kalvaro {

// When the environment variable KALVARO_SCREENSHOT names a file, the program saves a PNG of
// the whole window there once the window is on screen and has drawn the library it opened,
// then ends (without the close question). scripts/screenshot uses it; nothing else does.
void ScheduleScreenshot(QWidget& window);

}  // namespace kalvaro
