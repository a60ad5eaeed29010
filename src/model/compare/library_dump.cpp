/*
 * Writes a library as lines of text in a fixed order of sections. SortedFiles sets one order by
 * name that serves both the list of sizes and the contents after it, so packing order has no
 * effect there; DumpTree prints the tree file's entries, and DumpFile prints each other file as a
 * model or a checksum. Format errors in trees and models become lines of the dump instead of
 * stopping it.
 */
#include "model/compare/library_dump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "model/compare/dump_text.h"
#include "model/compare/model_dump.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// FNV-1a, 64 bits: enough to show that a file that is not a model changed.
std::string Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : bytes) {
    // Without the cast a byte from 0x80 up could be sign-extended and flip the upper 56 bits of
    // the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The pointers lead into image.Files, so they last only while the image lives and that list stays
// unchanged.
std::vector<const LibraryChunk*> SortedFiles(const LibraryImage& image) {
  std::vector<const LibraryChunk*> files;
  for (const LibraryChunk& chunk : image.Files)
    files.push_back(&chunk);
  std::sort(files.begin(), files.end(), [](const LibraryChunk* a, const LibraryChunk* b) {
    return FileNameLess(a->Name, b->Name);
  });
  return files;
}

void DumpTree(std::ostream& out, const LibraryImage& image, const std::string& source) {
  const LibraryChunk* chunk = image.FindFile(kTreeFileName);
  if (chunk == nullptr) {
    out << "tree: none\n";
    return;
  }
  const TreeReadResult tree = ReadTreeText(image.Content(*chunk), source + ": " + chunk->Name);
  // Two blanks a level; a negative depth counts as 0, since cast to size_t it would ask for a huge
  // string.
  for (const TreeLine& line : tree.Lines)
    out << "tree: " << std::string(2 * static_cast<std::size_t>(std::max(line.Depth, 0)), ' ')
        << Quoted(line.Text) << "\n";
  if (tree.Error)
    out << "tree error: " << tree.Error->Place() << ": " << tree.Error->Problem() << "\n";
}

void DumpFile(std::ostream& out, const LibraryImage& image, const LibraryChunk& chunk,
              const std::string& source) {
  const std::string prefix = chunk.Name + ": ";
  if (!HasModelExtension(chunk.Name)) {
    out << prefix << "checksum " << Checksum(image.Content(chunk)) << "\n";
    return;
  }
  // The model is read in full before DumpModel writes, so a read that fails leaves just the error
  // line.
  try {
    DumpModel(out, ReadModelRecord(std::string(image.Content(chunk)), source + ": " + chunk.Name),
              prefix);
  } catch (const FormatError& error) {
    out << prefix << "error: " << error.Place() << ": " << error.Problem() << "\n";
  }
}

}  // namespace

void DumpLibrary(std::ostream& out, const LibraryImage& image, const std::string& source) {
  // Printed numbers start at 1, while SettingsLineName takes the index from 0.
  for (std::size_t i = 0; i < image.SettingsLines.size(); ++i)
    out << "setting " << i + 1 << " " << SettingsLineName(i) << ": "
        << Quoted(image.SettingsLines[i]) << "\n";
  const std::vector<const LibraryChunk*> files = SortedFiles(image);
  for (const LibraryChunk* chunk : files)
    out << "file " << Quoted(chunk->Name) << ": " << chunk->Size << " bytes\n";
  DumpTree(out, image, source);
  // DumpTree has already written the tree file, so it gets no checksum.
  for (const LibraryChunk* chunk : files)
    if (!SameFileName(chunk->Name, kTreeFileName)) DumpFile(out, image, *chunk, source);
  for (const std::string& name : image.SkippedNames)
    out << "skipped name: " << Quoted(name) << "\n";
  for (const std::string& name : image.ReplacedNames)
    out << "replaced chunk: " << Quoted(name) << "\n";
  if (image.TrailingBytes > 0) out << "trailing bytes: " << image.TrailingBytes << "\n";
}

}  // namespace kalvaro
