#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "cli/command.h"
#include "cli/library_common.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_names.h"
#include "model/files/file_system_ops.h"
#include "model/files/write_protection.h"
#include "model/formats/skipped_chunks.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  if (fs::exists(fs::symlink_status(folder, error)))
    throw FileError(folder.string(), "is not a folder");
  if (const std::error_code made = FileSystem().MakeFolders(folder))
    throw FileError(folder.string(), "cannot be created: " + ReasonOf(made));
}

// The packed files by the name they share with their case variants. A library's chunks are
// one file per name (the reader keeps the last of each), so each key finds one.
std::unordered_map<std::string, const LibraryChunk*> PackedByKey(const LibraryImage& image) {
  std::unordered_map<std::string, const LibraryChunk*> packed;
  packed.reserve(image.Files.size());
  for (const LibraryChunk& chunk : image.Files)
    packed.emplace(FileNameKey(chunk.Name), &chunk);
  return packed;
}

// Checked before anything is written: a packed name that the folder holds in another letter
// case would become a second file here but is one file where libraries are made, and a
// packed name that is a folder here cannot be replaced. Each file present is looked up
// once, so a full folder costs no more than an empty one per file.
void CheckFolder(const LibraryImage& image, const fs::path& folder) {
  const std::unordered_map<std::string, const LibraryChunk*> packedByKey = PackedByKey(image);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string present = PathToUtf8(it->path().filename());
    const auto found = packedByKey.find(FileNameKey(present));
    if (found == packedByKey.end()) continue;
    const LibraryChunk* packed = found->second;
    if (packed->Name != present) {
      throw FileError(PathToUtf8(it->path()), "differs only in letter case from the packed file " +
                                                  QuoteForMessage(packed->Name) +
                                                  "; remove it or unpack into another folder");
    }
    if (it->is_directory(error))
      throw FileError(PathToUtf8(it->path()), "is a folder and cannot be replaced by a file");
  }
  if (error) throw FileError(folder.string(), "cannot be listed: " + error.message());
}

// A packed file named like the library, unpacked into the library's own folder, would
// replace the library while it is being read: refused before anything is written.
void RefuseOverwritingTheLibrary(const LibraryImage& image, const fs::path& library,
                                 const fs::path& folder) {
  for (const LibraryChunk& chunk : image.Files) {
    const fs::path target = folder / PathFromUtf8(chunk.Name);
    std::error_code error;
    // A link there is replaced, not followed: the library behind it stays.
    if (fs::is_symlink(fs::symlink_status(target, error)) ||
        !fs::equivalent(target, library, error))
      continue;
    throw FileError(PathToUtf8(target), "is the library being unpacked, and its packed file " +
                                            QuoteForMessage(chunk.Name) +
                                            " would replace it; unpack into another folder; "
                                            "nothing was written");
  }
}

// Checked before the first write, so that the unpack is refused whole instead of stopping
// at the first such file.
void RefuseWriteProtected(const LibraryImage& image, const fs::path& folder) {
  for (const LibraryChunk& chunk : image.Files) {
    const fs::path target = folder / PathFromUtf8(chunk.Name);
    if (IsWriteProtected(target))
      throw FileError(PathToUtf8(target),
                      "is write-protected and was not replaced (--force replaces it); nothing "
                      "was written");
  }
}

// What the files take on disk, each rounded up to whole blocks of the usual size.
std::uintmax_t SpaceNeeded(const LibraryImage& image) {
  constexpr std::uintmax_t kBlock = 4096;
  std::uintmax_t needed = 0;
  for (const LibraryChunk& chunk : image.Files)
    needed += (chunk.Size + kBlock - 1) / kBlock * kBlock;
  return needed;
}

// Checked before the first write: a disk that fills midway would leave part of the library
// behind, some files replaced and some not. When the system cannot tell, the writes will.
void CheckSpace(const LibraryImage& image, const fs::path& folder) {
  std::error_code error;
  const std::uintmax_t available = FileSystem().FreeSpace(folder, error);
  const std::uintmax_t needed = SpaceNeeded(image);
  if (error || available >= needed) return;
  throw FileError(
      folder.string(),
      "cannot be written: " + ReasonOf(std::make_error_code(std::errc::no_space_on_device)) +
          " (the library needs " + std::to_string(needed) + " bytes, " + std::to_string(available) +
          " are free); nothing was written");
}

// Each file is whole or as it was; a failure midway names the files written before it.
void WriteFiles(const LibraryImage& image, const fs::path& folder, Output& output) {
  std::vector<const std::string*> written;
  try {
    for (const LibraryChunk& chunk : image.Files) {
      WriteFileAtomically(folder / PathFromUtf8(chunk.Name), image.Content(chunk),
                          {.removeLeftovers = false});
      written.push_back(&chunk.Name);
    }
  } catch (const FileError& error) {
    for (const std::string* name : written)
      output.Err << "kalvaro-cli: written before the failure: " << folder.string() << ": " << *name
                 << "\n";
    throw Error(std::string(error.what()) + "; " + std::to_string(written.size()) + " of " +
                std::to_string(image.Files.size()) + " files were written before it (named above)");
  }
}

int Run(const Args& args, Output& output) {
  const std::string& path = args.Positionals[0];
  const fs::path folder(args.Positionals[1]);
  // The whole library is read and checked before the folder is touched.
  const LibraryImage image = ReadLibraryFile(path);
  MakeFolder(folder);
  CheckFolder(image, folder);
  RefuseOverwritingTheLibrary(image, PathFromUtf8(path), folder);
  if (!args.Has("force")) RefuseWriteProtected(image, folder);
  CheckSpace(image, folder);
  WriteFiles(image, folder, output);
  std::vector<fs::path> names;
  for (const LibraryChunk& chunk : image.Files)
    names.push_back(PathFromUtf8(chunk.Name));
  RemoveLeftovers(folder, names);
  for (const std::string& name : image.SkippedNames)
    output.Err << "kalvaro-cli: " << path << ": " << QuoteForMessage(name)
               << " is not a plain file name; its file was not written\n";
  for (const SkippedChunk& chunk : SkippedChunks(image)) {
    if (chunk.Cause == SkipCause::Replaced)
      output.Err << "kalvaro-cli: " << path << ": " << QuoteForMessage(chunk.Name)
                 << " was not written: " << chunk.Reason << "\n";
  }
  output.Out << "unpacked " << image.Files.size() << " files into " << folder.string() << "\n";
  return kExitOk;
}

}  // namespace

const Command& LibraryUnpackCommand() {
  static const Command command{
      {"library", "unpack"},
      "LIB.mtr DIR [--force]",
      "writes the packed files into DIR",
      "Reads and checks the whole library, then writes each packed file into DIR under its\n"
      "packed name; DIR is created when it does not exist. A file of that name already in DIR\n"
      "is replaced (a link there is replaced, not followed). Nothing is written when the\n"
      "library is damaged, when DIR holds a packed name in another letter case or as a\n"
      "folder, or when a packed file would replace the library itself. Names with a folder\n"
      "part (\"\\\", \"/\", \":\", \".\", \"..\") are never written: they are named on stderr.\n"
      "So is an earlier chunk of a file that a later chunk repeats (letter case aside): only\n"
      "the later one is written.\n"
      "  --force   replace files in DIR made read-only (chmod a-w); without it nothing is\n"
      "            written when DIR holds such a file\n",
      {},
      {"force"},
      2,
      2,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
