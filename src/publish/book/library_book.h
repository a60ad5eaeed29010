#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/work/task_progress.h"
#include "publish/book/book_options.h"
#include "publish/export_result.h"
#include "publish/publish_source.h"

namespace kalvaro {

// Writes the library as a PDF book: a title page (the library's name, the date, the number of
// models), the contents following the tree with the page each model starts on, then one
// chapter per model of the tree: its drawing fitted to the paper, its block symbol, its ports
// and its structure by gates, under a header naming its group and the library and over a
// footer with the page number. The outline follows the tree; texts stay texts. The book is
// made in memory and written whole at the end: a cancelled book leaves no file, and a
// failure to write (FileError naming path) leaves an older file of that name as it was.
// Needs a QGuiApplication for its fonts. Written names path once the book is written; a
// model's fault is also told in its chapter.
ExportResult WriteLibraryBook(const PublishSource& source, const std::string& path,
                              const BookOptions& options, TaskProgress& progress);

}  // namespace kalvaro
