/*
 * Creates main windows and keeps each beside the prompts object it was built with. Make wires a
 * window up and stores it in windows_, Show displays it and passes on the arguments, and Open does
 * both; a window's request for another comes back into Open. When a window is destroyed, Forget
 * drops its entry, so pointers and references handed out last only as long as the window.
 */
#include "viewer/window/window_set.h"

#include <algorithm>

#include "library/user_prompts.h"
#include "viewer/help/help_feature.h"
#include "viewer/resume/resume_feature.h"
#include "viewer/window/main_window.h"
#include "viewer/window/qt_user_prompts.h"

namespace kalvaro {

// The window deletes itself when it closes; its prompts, which it uses to the end, go after.
struct WindowSet::Entry {
  std::unique_ptr<UserPrompts> Prompts;
  MainWindow* Window = nullptr;
};

WindowSet::WindowSet(SettingsMaker settings, PromptsMaker prompts)
    : settings_(std::move(settings)), prompts_(std::move(prompts)) {}

WindowSet::~WindowSet() {
  for (const auto& entry : windows_) {
    // Deleting a window emits destroyed, and Forget would then erase from windows_ while this loop
    // walks it.
    QObject::disconnect(entry->Window, nullptr, this, nullptr);
    delete entry->Window;
  }
}

MainWindow& WindowSet::Open(const std::vector<std::string>& arguments) {
  MainWindow& window = Make();
  Show(window, arguments);
  return window;
}

MainWindow& WindowSet::Make() {
  // Declared before window, so that if a later step throws, the window is destroyed before the
  // prompts it refers to.
  auto entry = std::make_unique<Entry>();
  entry->Prompts = prompts_ ? prompts_() : std::make_unique<QtUserPrompts>();
  auto window = std::make_unique<MainWindow>(*entry->Prompts);
  if (auto* desktop = dynamic_cast<QtUserPrompts*>(entry->Prompts.get()))
    desktop->SetParent(window.get());
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (settings_) window->Resumer().UseSettings(settings_());
  window->Help().SetHelpPaths();
  connect(window.get(), &MainWindow::NewWindowRequested, this,
          [this](const std::string& library) { Open({library}); });
  // QObject's destructor emits this after MainWindow's own has run, so the prompts that Forget
  // frees have outlasted their user.
  connect(window.get(), &QObject::destroyed, this, &WindowSet::Forget);
  entry->Window = window.release();
  windows_.push_back(std::move(entry));
  return *windows_.back()->Window;
}

void WindowSet::Show(MainWindow& window, const std::vector<std::string>& arguments) {
  window.show();
  window.OpenAtStart(arguments);
}

std::vector<MainWindow*> WindowSet::Windows() const {
  std::vector<MainWindow*> windows;
  for (const auto& entry : windows_)
    windows.push_back(entry->Window);
  return windows;
}

UserPrompts& WindowSet::PromptsOf(const MainWindow& window) const {
  for (const auto& entry : windows_)
    if (entry->Window == &window) return *entry->Prompts;
  throw std::logic_error("the window is not one of the set");
}

void WindowSet::Forget(QObject* window) {
  std::erase_if(windows_, [window](const std::unique_ptr<Entry>& entry) {
    return static_cast<QObject*>(entry->Window) == window;
  });
}

}  // namespace kalvaro
