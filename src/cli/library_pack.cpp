/*
 * Packs the ordinary files of a folder into one library. Run first refuses a target that would
 * land on one of the files, then takes the settings lines, lists and checks the names, and reads
 * each file into memory. The library's bytes are complete before the target is written, so an
 * error in any earlier step leaves the target as it was. PackableNames decides what goes in and in
 * what order, and it throws on a name that cannot be packed instead of dropping the file.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/command.h"
#include "cli/library_common.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "model/text/ascii.h"
#include "model/text/codepage.h"
#include "model/text/errors.h"
#include "model/text/utf8.h"
#include "model/text/utf8_path.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;

bool IsTarget(const fs::path& file, const fs::path& target) {
  std::error_code error;
  // Compares the files themselves, not the spelling of their paths, so "./LIB.mtr" and "LIB.mtr"
  // match. When the target does not exist yet the call reports an error and returns false, and no
  // file counts as the target.
  return fs::equivalent(file, target, error);
}

// A library keeps its names in Windows-1252, and the names on disk are UTF-8.
void CheckPackable(const fs::path& file, const std::string& name) {
  const std::string shown = ShowableUtf8(PathToUtf8(file));
  if (!IsPlainFileName(name))
    throw FileError(shown, "has a name a library cannot hold (\"\\\", \":\" or a line end)");
  // A name that ShowableUtf8 has to change is not valid UTF-8 as it stands on disk.
  if (ShowableUtf8(name) != name) throw FileError(shown, "has a name that is not UTF-8");
  if (!FitsCp1252(name))
    throw FileError(shown, "has a name a library cannot hold (a character outside Windows-1252)");
}

// Links, pipes, sockets and devices look like files in the folder, so leaving them out is
// said; subfolders and hidden files are left out as the command's help says, silently.
bool IsLeftOutWithAWord(const fs::directory_entry& entry, std::ostream& warnings) {
  std::error_code error;
  // symlink_status looks at the entry itself, so a link to a regular file is still seen as a link.
  // When the status cannot be read the answer is false, with no warning, and the is_regular_file
  // test in PackableNames decides.
  const fs::file_type type = entry.symlink_status(error).type();
  if (error || type == fs::file_type::regular || type == fs::file_type::directory) return false;
  const std::string what = type == fs::file_type::symlink
                               ? std::string("a link")
                               : std::string("not a regular file (") + SpecialFileKind(type) + ")";
  warnings << "kalvaro-cli: " << ShowableUtf8(PathToUtf8(entry.path())) << ": is " << what
           << "; it was left out\n";
  return true;
}

// The ordinary files a library holds: no folders, no links, nothing hidden, and not the
// library being written when it lies in the same folder.
std::vector<std::string> PackableNames(const fs::path& folder, const fs::path& target,
                                       std::ostream& warnings) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw FileError(folder.string(), "is not a folder");
  std::vector<std::string> names;
  // The error_code forms do not throw: a failure ends the loop, and the check after it turns a
  // listing cut short into an error instead of a library with files absent.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathToUtf8(it->path().filename());
    std::error_code statusError;
    // The order matters. Hidden names go first, so a hidden link is not warned about; links go
    // before is_regular_file, which follows them and would accept a link to a model. The target is
    // dropped before CheckPackable, so its own name is not held to the packing rules.
    if (name.starts_with('.') || IsLeftOutWithAWord(*it, warnings) ||
        !it->is_regular_file(statusError) || IsTarget(it->path(), target))
      continue;
    CheckPackable(it->path(), name);
    names.push_back(name);
  }
  if (error) throw FileError(folder.string(), "cannot be listed: " + error.message());
  // A directory is listed in no set order. Sorting gives the same order for the same files and
  // puts names that differ only in case side by side, which the loop below relies on.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return FileNameLess(a, b); });
  // Comparing neighbours is enough after the sort: with A.mod, a.mod and b.mod, i = 1 finds the
  // first pair and throws. An empty list or a single name passes.
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (SameFileName(names[i - 1], names[i]))
      throw FileError(PathToUtf8(folder / PathFromUtf8(names[i])),
                      "differs only in letter case from " + QuoteForMessage(names[i - 1]) +
                          ", and a library holds them as one file");
  }
  return names;
}

bool EndsInLibraryExtension(const fs::path& target) {
  // The extension includes its dot and is lowered first, so LIB.MTR counts. A file named just
  // ".mtr" has no extension and does not.
  return AsciiLowered(PathToUtf8(target.extension())) == ".mtr";
}

// A library written into the folder it packs is left out of the pack; any other file there
// would be one of the files packed (a model, the tree), read and then replaced by the library.
void RefuseTargetAmongTheFiles(const fs::path& folder, const fs::path& target) {
  std::error_code error;
  // A bare "LIB.mtr" has no parent path, so the current folder stands in for it; an empty path
  // would not compare equal to any folder.
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // Packing "models" into "models/lib.mtr" passes and into "models/a.mod" throws. A parent that
  // cannot be compared, such as one that does not exist, counts as another folder.
  if (!fs::equivalent(parent, folder, error) || EndsInLibraryExtension(target)) return;
  throw FileError(ShowableUtf8(PathToUtf8(target)),
                  "lies in the folder being packed and would replace one of its files; only a "
                  "library (.mtr) there is left out of the pack; nothing was written");
}

std::vector<std::string> Settings(const Args& args) {
  const std::string* file = args.Value("settings");
  if (file == nullptr) return SettingsLines(ViewSettings{});
  const std::string text = ReadWholeFile(*file);
  std::vector<std::string> lines;
  for (std::string_view line : SplitLibraryLines(text))
    lines.push_back(Cp1252ToUtf8(line));
  try {
    // The lines are applied over the start values and written out again, so the library gets the
    // form SettingsLines produces, not the text of the user's file.
    return SettingsLines(ApplySettingsLines(lines, ViewSettings{}));
  } catch (const FormatError& error) {
    throw error.In(*file);
  }
}

int Run(const Args& args, Output& output) {
  const fs::path folder(args.Positionals[0]);
  const fs::path target(args.Positionals[1]);
  // Comes before anything is read, so a refused target costs no work.
  RefuseTargetAmongTheFiles(folder, target);
  const std::vector<std::string> settings = Settings(args);
  std::vector<LibraryEntry> files;
  for (const std::string& name : PackableNames(folder, target, output.Err))
    files.push_back({name, ReadWholeFile(folder / PathFromUtf8(name))});
  std::string bytes;
  try {
    // The library is built whole in memory; a FormatError here is given the folder's name and
    // leaves the target untouched.
    bytes = WriteLibraryBytes(settings, files);
  } catch (const FormatError& error) {
    throw error.In(folder.string());
  }
  WriteFileAtomically(target, bytes, {.durability = Durability::Synced});
  output.Out << "packed " << files.size() << " files into " << target.string() << " ("
             << bytes.size() << " bytes)\n";
  return kExitOk;
}

}  // namespace

const Command& LibraryPackCommand() {
  static const Command command{
      {"library", "pack"},
      "DIR LIB.mtr [--settings FILE] [--force]",
      "packs the ordinary files of DIR into a library",
      "Packs the ordinary files of DIR into the library LIB.mtr, sorted by name without\n"
      "regard to letter case (names equal but for case in byte order). Subfolders, links,\n"
      "hidden files (names starting with \".\") and LIB.mtr itself are left out; links,\n"
      "named pipes, sockets and devices are named on stderr as they are. Two names\n"
      "that differ only in letter case, or a name holding \"\\\" or \":\", stop the pack.\n"
      "A target in DIR must be a library (.mtr): any other name there is one of the files\n"
      "packed, and is refused; so is a target that is a device, pipe, socket or folder.\n"
      "The library is written to a new file beside LIB.mtr and renamed over it, so a failed\n"
      "pack leaves LIB.mtr as it was.\n"
      "  --settings FILE   the nine settings lines, read as opening a library reads them\n"
      "                    (lines 1-4 and 9 integers, 5-8 on only when exactly \"1\") and\n"
      "                    written as the program saves them; without it the start values\n"
      "  --force           replace LIB.mtr when it was made read-only (chmod a-w); without\n"
      "                    it such a file is refused and left as it is\n",
      {"settings"},
      {"force"},
      2,
      2,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
