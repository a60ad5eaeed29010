/*
 * Puts together the bytes of a new library from one or two library images, which are only read.
 * Each operation fills a Target, passes the incoming files to Take, which settles name clashes and
 * notes the outcome in the report, and ends in Finish, which writes the bytes unless a conflict
 * was noted. The tree is edited as lines beside the files, and Finish turns it back into the tree
 * file's content last.
 */
#include "model/transfer/library_transfer.h"

#include <utility>

#include "model/files/file_names.h"
#include "model/formats/tree_file.h"
#include "model/text/errors.h"
#include "model/transfer/tree_edit.h"
#include "model/transfer/used_closure.h"

namespace kalvaro {
namespace {

// A library being put together: its settings, its files in order and its tree.
struct Target {
  std::vector<std::string> Settings;
  std::vector<LibraryEntry> Files;
  std::vector<TreeLine> Tree;
  TransferReport Report;

  // The pointer leads into Files, so adding a file may leave it dangling; use it before the next
  // push_back.
  LibraryEntry* Find(const std::string& name) {
    for (LibraryEntry& file : Files)
      if (SameFileName(file.Name, name)) return &file;
    return nullptr;
  }
};

std::vector<TreeLine> TreeOf(const LibraryImage& library, const std::string& source) {
  const LibraryChunk* chunk = library.FindFile(kTreeFileName);
  if (chunk == nullptr) return {};
  TreeReadResult read = ReadTreeText(library.Content(*chunk), kTreeFileName);
  // A tree read only in part would lose its other entries in the library written.
  if (read.Error) throw read.Error->In(source);
  return std::move(read.Lines);
}

// The tree file comes along among the files with its old bytes, which Finish overwrites from Tree.
Target Load(const LibraryImage& library, const std::string& source) {
  Target target;
  target.Settings = library.SettingsLines;
  for (const LibraryChunk& chunk : library.Files)
    target.Files.push_back({chunk.Name, std::string(library.Content(chunk))});
  target.Tree = TreeOf(library, source);
  return target;
}

// The incoming file, added, found the same, or settled as the policy says.
void Take(Target& target, std::string name, std::string content, OnConflict policy) {
  TransferReport& report = target.Report;
  LibraryEntry* held = target.Find(name);
  if (held == nullptr) {
    // The report copies the name first, because the next line moves it away.
    report.Added.push_back(name);
    target.Files.push_back({std::move(name), std::move(content)});
  } else if (held->Content == content) {
    // From here on the report gives the name as the target holds it, since that is the one that
    // stays in the library.
    report.Same.push_back(held->Name);
  } else if (policy == OnConflict::Replace) {
    report.Replaced.push_back(held->Name);
    // Only the bytes change; the file keeps its name and its place in the order.
    held->Content = std::move(content);
  } else {
    (policy == OnConflict::Skip ? report.Skipped : report.Conflicts).push_back(held->Name);
  }
}

TransferResult Finish(Target target) {
  TransferResult result;
  // Take goes on after a conflict, so the report lists all of them here, and Bytes stays empty.
  if (!target.Report.Conflicts.empty()) {
    result.Report = std::move(target.Report);
    return result;
  }
  std::string tree = WriteTreeText(target.Tree);
  // A tree file already held is rewritten where it stands, even when the tree is empty; a new one
  // is added only when there are entries to keep.
  if (LibraryEntry* file = target.Find(kTreeFileName))
    file->Content = std::move(tree);
  else if (!target.Tree.empty())
    target.Files.push_back({kTreeFileName, std::move(tree)});
  result.Bytes = WriteLibraryBytes(target.Settings, target.Files);
  result.Report = std::move(target.Report);
  return result;
}

const LibraryChunk& ModelOf(const LibraryImage& from, const std::string& model,
                            const std::string& source) {
  const LibraryChunk* chunk = from.FindFile(model);
  // The name is tried as given first, so "Counter4" falls back to "Counter4.mod" only when no file
  // is called plain "Counter4".
  if (chunk == nullptr && !HasModelExtension(model)) chunk = from.FindFile(model + ".mod");
  if (chunk == nullptr || !HasModelExtension(chunk->Name))
    throw FormatError(source, "model " + QuoteForMessage(model), "the library packs no such model");
  return *chunk;
}

// Returning early on no texts keeps EnsurePath from making a group with nothing in it.
void AddEntries(Target& target, const std::vector<std::string>& group,
                const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  const std::size_t parent = EnsurePath(target.Tree, group);
  for (const std::string& text : texts) {
    if (FindChild(target.Tree, parent, text) != kTreeTop) continue;
    // The new line goes in after parent, so that index still holds for the next text.
    AppendChild(target.Tree, parent, text);
    std::vector<std::string> path = group;
    path.push_back(text);
    target.Report.Entries.push_back(JoinGroupPath(path));
  }
}

}  // namespace

TransferResult CopyModels(const LibraryImage& from, const LibraryImage& to,
                          const CopyRequest& request, const std::string& fromSource,
                          const std::string& toSource) {
  // Every name is resolved to the packed file's own name before the target is loaded, so an
  // unknown model throws before any file is taken.
  std::vector<std::string> models;
  for (const std::string& model : request.Models)
    models.push_back(ModelOf(from, model, fromSource).Name);
  UsedClosure files{models, {}};
  if (request.WithUsed) files = WithUsedModels(from, models, fromSource);
  Target target = Load(to, toSource);
  // The names all come from the image itself, so FindFile has a file to give for each.
  for (const std::string& file : files.Files)
    Take(target, file, std::string(from.Content(*from.FindFile(file))), request.Policy);
  target.Report.Missing = files.Missing;
  // Missing used models the target packs are no loss.
  std::erase_if(target.Report.Missing, [&target](const std::string& line) {
    // Relies on the line form WithUsedModels writes: in "Counter4.mod uses Mux2" the name starts 6
    // characters after the match, and "Mux2.mod" is looked up. This runs after the files are
    // taken, so it sees them too.
    const std::size_t uses = line.rfind(" uses ");
    return target.Find(line.substr(uses + 6) + ".mod") != nullptr;
  });
  // Only the models asked for get entries; those brought in because they are used are packed
  // without one.
  AddEntries(target, request.Group, models);
  return Finish(std::move(target));
}

TransferResult MergeLibraries(const LibraryImage& a, const LibraryImage& b, OnConflict policy,
                              const std::string& aSource, const std::string& bSource) {
  Target target = Load(a, aSource);
  for (const LibraryChunk& chunk : b.Files)
    if (!SameFileName(chunk.Name, kTreeFileName))
      Take(target, chunk.Name, std::string(b.Content(chunk)), policy);
  const std::vector<TreeLine> more = TreeOf(b, bSource);
  target.Report.Entries = MergeTree(target.Tree, more);
  return Finish(std::move(target));
}

TransferResult ExtractGroup(const LibraryImage& library, const std::vector<std::string>& group,
                            const std::string& source) {
  const std::vector<TreeLine> tree = TreeOf(library, source);
  bool found = false;
  const std::size_t at = FindPath(tree, group, found);
  // FindPath reports an empty path as found, at the root, so it has to be refused separately.
  if (!found || group.empty())
    throw FormatError(source, "group " + QuoteForMessage(JoinGroupPath(group)),
                      "the tree has no such group");
  Target target;
  target.Settings = library.SettingsLines;
  target.Tree = Subtree(tree, at);
  std::vector<std::string> models;
  for (const TreeLine& line : target.Tree)
    if (const LibraryChunk* chunk = library.FindFile(line.Text);
        chunk != nullptr && HasModelExtension(chunk->Name))
      models.push_back(chunk->Name);
  const UsedClosure files = WithUsedModels(library, models, source);
  // The target starts without files and the closure lists no name twice, so no conflict can arise
  // under Fail.
  for (const std::string& file : files.Files)
    Take(target, file, std::string(library.Content(*library.FindFile(file))), OnConflict::Fail);
  target.Report.Missing = files.Missing;
  return Finish(std::move(target));
}

}  // namespace kalvaro
