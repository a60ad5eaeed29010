#pragma once

#include <QObject>
#include <QSettings>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kalvaro {

class MainWindow;
class UserPrompts;

// The windows of one process, one library each: every window has its own working folder,
// undo history and modified flag, and closing one never touches another. They share the
// user's settings, so a library one opens is among the recent ones of the next. A window
// goes when it closes; the program ends with the last.
class WindowSet final : public QObject {
  Q_OBJECT

 public:
  // Where a window keeps its settings, made afresh for each window; nothing keeps none.
  using SettingsMaker = std::function<std::unique_ptr<QSettings>()>;
  // How a window asks its user; the desktop's dialogs when not given.
  using PromptsMaker = std::function<std::unique_ptr<UserPrompts>()>;

  explicit WindowSet(SettingsMaker settings = {}, PromptsMaker prompts = {});
  ~WindowSet() override;

  // A new window, shown, that opens the library the arguments name (see OpenAtStart): Make
  // then Show. Make throws Error when the window cannot have a working folder.
  MainWindow& Open(const std::vector<std::string>& arguments);
  MainWindow& Make();
  void Show(MainWindow& window, const std::vector<std::string>& arguments);

  std::vector<MainWindow*> Windows() const;
  UserPrompts& PromptsOf(const MainWindow& window) const;

 private:
  struct Entry;
  void Forget(QObject* window);

  SettingsMaker settings_;
  PromptsMaker prompts_;
  std::vector<std::unique_ptr<Entry>> windows_;
};

}  // namespace kalvaro
