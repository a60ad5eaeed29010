#pragma once

#include <QPointer>
#include <QWidget>

#include "library/user_prompts.h"

namespace kalvaro {

// The questions and choosers of the library commands as the desktop shows them: message
// boxes, the file and folder dialogs and the colour dialog, over the window given as parent.
class QtUserPrompts final : public UserPrompts {
 public:
  explicit QtUserPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer Ask(const std::string& question) override;
  void Notify(const std::string& notice) override;
  void ShowError(const std::string& message) override;
  std::optional<std::string> ChooseOpenFile(const std::string& filter) override;
  std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override;
  std::optional<std::int32_t> ChooseColor(std::int32_t current) override;
  bool OpenWithDesktop(const std::string& path) override;

  // "Models (*.mtr)|*.mtr" as the Qt file dialogs write it: "Models (*.mtr)".
  static QString QtFilter(const std::string& filter);

 private:
  QPointer<QWidget> parent_;
};

}  // namespace kalvaro
