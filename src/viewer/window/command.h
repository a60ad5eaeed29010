#pragma once

#include <QKeyCombination>
#include <optional>

#include "viewer/panels/painted_icons.h"

namespace kalvaro {

class MainWindow;

// The exclusive groups of checkable commands: checking one unchecks the others.
enum class CommandGroup { None, BlockSymbolMethod, PointerTool };

// One command of the main window: the action its menus and its tool bar show.
struct Command {
  const char* name;               // the action's object name
  const char* caption;            // & marks the mnemonic
  QKeyCombination shortcut = {};  // the default, Qt::Key_unknown, gives none
  std::optional<ToolPicture> icon = {};
  const char* button = nullptr;  // the object name of its tool button, when it has one
  bool checkable = false;
  bool checked = false;  // at start
  CommandGroup group = CommandGroup::None;
  // checked: the action's check mark after the trigger.
  void (*trigger)(MainWindow& window, bool checked) = nullptr;
};

}  // namespace kalvaro
