#pragma once

#include <QSizeF>
#include <cstddef>
#include <vector>

namespace kalvaro {

// What a model's chapter holds, as far as its layout needs to know.
struct ChapterShape {
  bool Readable = true;  // false: the model does not read; its chapter is one page saying why
  std::size_t PortRows = 0;
  std::size_t PartRows = 0;
};

// One thing placed on a chapter page, its box measured from the body's top-left corner.
struct ChapterBlock {
  enum class Kind { Title, Drawing, Symbol, Caption, Row, Fault };
  Kind What = Kind::Title;
  int Table = -1;          // Caption and Row: 0 the ports, 1 the structure by gates
  int Row = -1;            // Row: the row of its table; -1 the column titles
  bool Continued = false;  // Title and Caption on a later page of the chapter
  double Top = 0;
  double Height = 0;
  double Left = 0;
  double Width = 0;
};

using ChapterPage = std::vector<ChapterBlock>;

// Lays out a chapter on pages whose body has the given size: the model's name, the drawing
// over most of the first page, the block symbol with the ports table beside it when the table
// fits there, then the ports (when not beside) and the structure by gates tables, row by row,
// onto as many further pages as they need. A table's caption and column titles never end a
// page, and start every page the table continues on.
std::vector<ChapterPage> LayOutChapter(const ChapterShape& shape, QSizeF body);

// The block symbol's box, as large as the sub-block panel shows it at twice its size.
QSizeF SymbolBoxSize();

}  // namespace kalvaro
