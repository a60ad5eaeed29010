#pragma once

#include <QIcon>

namespace kalvaro {

// The tree's pictures by icon number: 0 a closed folder (group entry), 1 a model, 3 an open
// folder. Any other number draws the closed folder.
QIcon TreeIcon(int number);

// The tool bar's pictures.
enum class ToolPicture {
  Pointer,
  ZoomIn,
  ZoomOut,
  Next,
  Prev,
  Import,
  Extract,
  Delete,
  PartsUses,
  PortsUses,
  Structure,
  Panel,
  Back,
  Forward,
  Undo,
  Redo,
};
QIcon ToolIcon(ToolPicture picture);

}  // namespace kalvaro
