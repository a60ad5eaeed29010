/*
 * Checks a library without changing it and collects what is wrong as faults and warnings.
 * ContentsOf wraps a library image as lists and lookup functions, and CheckLibrary runs four
 * checks over them, all adding to one result through Report. CheckModels must run before
 * CheckReach, which follows the used models lists it gathers. Findings stand in the order of the
 * checks: packing, models, tree, reach.
 */
#include "model/formats/library_check.h"

#include <map>
#include <set>
#include <utility>

#include "model/files/file_names.h"
#include "model/formats/model_file.h"
#include "model/formats/reachability.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// Adds findings and raises the matching counter in the same call, so that Faults and Warnings
// agree with the list. It holds a reference: the result must outlive it.
class Report {
 public:
  explicit Report(LibraryCheckResult& result) : result_(result) {}

  void Fault(std::string text, std::string file = {}, std::optional<std::size_t> entry = {}) {
    Add(FindingKind::Fault, std::move(text), std::move(file), entry);
    ++result_.Faults;
  }
  void Warning(std::string text, std::string file = {}, std::optional<std::size_t> entry = {}) {
    Add(FindingKind::Warning, std::move(text), std::move(file), entry);
    ++result_.Warnings;
  }

 private:
  void Add(FindingKind kind, std::string text, std::string file, std::optional<std::size_t> entry) {
    result_.Findings.push_back({kind, std::move(text), std::move(file), entry});
  }

  LibraryCheckResult& result_;
};

// Reads every part of the model a command could ask for; returns its used models list.
std::vector<std::string> ReadWholeModel(std::string bytes, const std::string& source) {
  // The values read are thrown away, as reading them is the test: a FormatError from any step
  // leaves this function and becomes one fault in CheckModels. So only the first damage in a model
  // is reported.
  ModelFile model;
  model.LoadModelBytes(std::move(bytes), source);
  model.LoadUsedModels();
  model.LoadBlockTexts();
  model.LoadSymbolExtras();
  Part part;
  // LastPart is the last index, not a count, hence "<="; a negative one reads nothing.
  for (std::int32_t i = 0; i <= model.LastPart(); ++i)
    model.ReadPart(i, part);
  Port port;
  for (std::int32_t i = 0; i <= model.LastPort(); ++i)
    model.ReadPort(i, port);
  model.SchematicLines();
  // An empty section 6 is accepted as a model without a saved symbol, not reported as damage.
  if (!model.Section(6).empty()) model.GetSavedSymbol();
  return model.UsedModels();
}

using UsedModelsByFile = std::map<std::string, std::vector<std::string>>;

UsedModelsByFile CheckModels(const LibraryContents& contents, Report& report) {
  UsedModelsByFile used;
  for (const std::string& name : contents.Files) {
    if (!HasModelExtension(name)) continue;
    try {
      const std::string source = contents.Source.empty() ? name : contents.Source + ": " + name;
      // The right side of an assignment is evaluated first (since C++17), so a model that throws
      // leaves no entry in used. ReadableModels counts on that.
      used[name] = ReadWholeModel(contents.Read(name), source);
    } catch (const FormatError& error) {
      report.Fault(std::string("damaged model: ") + error.what(), name);
    }
  }
  for (const auto& [file, models] : used) {
    for (const std::string& model : models) {
      // The list names models without extension: "gear" is looked up as "gear.mod". The plain name
      // test comes first, so a name with a path in it is reported as missing without a lookup.
      const std::string name = model + ".mod";
      if (!IsPlainFileName(name) || !contents.Find(name))
        report.Fault("missing used model: " + file + " uses " + QuoteForMessage(model) +
                         ", but the library packs no " + QuoteForMessage(name),
                     file);
    }
  }
  return used;
}

void CheckTree(const LibraryContents& contents, Report& report) {
  if (!contents.Tree) {
    report.Fault(std::string("unreadable tree: the library packs no ") + kTreeFileName);
    return;
  }
  // An error does not end the check: the lines that came with it are still looked at below.
  if (contents.Tree->Error)
    report.Fault(std::string("unreadable tree: ") + contents.Tree->Error->what());
  const std::vector<TreeLine>& lines = contents.Tree->Lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Entries with children are groups; only a leaf is meant to name a model file.
    const bool leaf = i + 1 == lines.size() || lines[i + 1].Depth <= lines[i].Depth;
    const std::string& text = lines[i].Text;
    if (leaf && (!IsPlainFileName(text) || !contents.Find(text)))
      report.Warning("dangling tree entry: line " + std::to_string(i + 1) + " " +
                         QuoteForMessage(text) + " names no packed file",
                     {}, i);
  }
}

// Starts from the text of every tree line, groups included. A damaged model has no entry in used
// and so leads nowhere, which means that models only it uses can be reported as unreached too.
void CheckReach(const LibraryContents& contents, const UsedModelsByFile& used, Report& report) {
  std::vector<std::string> texts;
  if (contents.Tree)
    for (const TreeLine& line : contents.Tree->Lines)
      texts.push_back(line.Text);
  const ReachabilitySource source{contents.Find, [&](const std::string& file) {
                                    auto found = used.find(file);
                                    return found == used.end() ? std::vector<std::string>()
                                                               : found->second;
                                  }};
  // Keys are compared, not names, so that a file reached as "Gear.MOD" also counts for "gear.mod".
  std::set<std::string> reached;
  for (const std::string& file : ReachableFiles(texts, source))
    reached.insert(FileNameKey(file));
  for (const std::string& name : contents.Files) {
    if (HasModelExtension(name) && !reached.count(FileNameKey(name)))
      report.Warning("unreached model: " + QuoteForMessage(name) +
                         " is named by no tree entry and no used models list; Save would drop it",
                     name);
  }
}

void CheckPacking(const LibraryContents& contents, Report& report) {
  for (const std::string& name : contents.SkippedNames)
    report.Warning("skipped name: " + QuoteForMessage(name) +
                   " is not a plain file name; never unpacked");
  for (const std::string& name : contents.ReplacedNames)
    report.Warning("replaced file: the chunk of " + QuoteForMessage(name) +
                   " is replaced by a later chunk of the same name");
  if (contents.TrailingBytes > 0)
    report.Warning(std::to_string(contents.TrailingBytes) +
                   " bytes after the last file chunk are ignored");
}

}  // namespace

// Read and Find keep a reference to image, so image must stay alive and in place as long as they
// are called. The other members are filled here once and do not follow later changes.
LibraryContents ContentsOf(const LibraryImage& image, const std::string& path) {
  LibraryContents contents;
  contents.Source = path;
  for (const LibraryChunk& chunk : image.Files)
    contents.Files.push_back(chunk.Name);
  contents.Read = [&image](const std::string& stored) {
    const LibraryChunk* chunk = image.FindFile(stored);
    // An unknown name gives empty bytes, not an error; CheckModels passes only names from Files.
    return chunk ? std::string(image.Content(*chunk)) : std::string();
  };
  contents.Find = [&image](const std::string& name) -> std::optional<std::string> {
    const LibraryChunk* chunk = image.FindFile(name);
    // Hands back the name as the chunk stores it, which may not be the spelling asked for.
    return chunk ? std::optional<std::string>(chunk->Name) : std::nullopt;
  };
  // Without a tree file Tree stays unset, which CheckTree reports as a fault.
  if (const LibraryChunk* tree = image.FindFile(kTreeFileName))
    contents.Tree = ReadTreeText(image.Content(*tree), path + ": " + tree->Name);
  contents.SkippedNames = image.SkippedNames;
  contents.ReplacedNames = image.ReplacedNames;
  contents.TrailingBytes = image.TrailingBytes;
  return contents;
}

std::string LibraryFinding::Line() const {
  return (Kind == FindingKind::Fault ? "fault: " : "warning: ") + Text;
}

LibraryCheckResult CheckLibrary(const LibraryContents& contents) {
  LibraryCheckResult result;
  Report report(result);
  CheckPacking(contents, report);
  const UsedModelsByFile used = CheckModels(contents, report);
  CheckTree(contents, report);
  CheckReach(contents, used, report);
  // Models with an empty used models list count too, as each one read to its end has an entry.
  result.ReadableModels = used.size();
  return result;
}

}  // namespace kalvaro
