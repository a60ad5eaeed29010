#pragma once

#include <memory>

class QGuiApplication;

namespace kalvaro::cli {

// Font metrics need a QGuiApplication. The command line has no window: unless the caller
// chose a platform, the offscreen one is used, so no display is needed.
class GuiSession final {
 public:
  GuiSession();
  ~GuiSession();
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

  // Logical DPI of the primary screen; 96 when there is none.
  int LogicalDpiY() const;

 private:
  std::unique_ptr<QGuiApplication> owned_;
};

}  // namespace kalvaro::cli
