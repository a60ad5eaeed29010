#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "publish/book/book_options.h"
#include "publish/export_progress.h"
#include "publish/publish_source.h"

namespace kalvaro {

struct BookResult {
  bool Written = false;  // false only when the progress was cancelled: then no file is written
  int Pages = 0;
  std::size_t Models = 0;
  // One message per model that could not be shown whole, naming its file and the fault; its
  // chapter says the same, and the rest of the book is complete.
  std::vector<std::string> Faults;
};

// Writes the library as a PDF book: a title page (the library's name, the date, the number of
// models), the contents following the tree with the page each model starts on, then one
// chapter per model of the tree: its drawing fitted to the paper, its block symbol, its ports
// and its structure by gates, under a header naming its group and the library and over a
// footer with the page number. The outline follows the tree; texts stay texts. The book is
// made in memory and written whole at the end: a cancelled book leaves no file, and a
// failure to write (FileError naming path) leaves an older file of that name as it was.
// Needs a QGuiApplication for its fonts.
BookResult WriteLibraryBook(const PublishSource& source, const std::string& path,
                            const BookOptions& options, ExportProgress& progress);

}  // namespace kalvaro
