#include <map>
#include <optional>
#include <set>

#include "cli/command.h"
#include "cli/library_common.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "model/model_file.h"
#include "model/reachability.h"

namespace kalvaro::cli {
namespace {

// Findings in the order they were met; faults decide the exit code, warnings do not.
struct Report {
  std::vector<std::string> Lines;
  int Faults = 0;
  int Warnings = 0;

  void Fault(const std::string& line) {
    Lines.push_back("fault: " + line);
    ++Faults;
  }
  void Warning(const std::string& line) {
    Lines.push_back("warning: " + line);
    ++Warnings;
  }
};

// Reads every part of the model a command could ask for; returns its used models list.
std::vector<std::string> ReadWholeModel(std::string_view bytes, const std::string& source) {
  ModelFile model;
  model.LoadModelBytes(std::string(bytes), source);
  model.LoadUsedModels();
  model.LoadBlockTexts();
  model.LoadSymbolExtras();
  Part part;
  for (std::int32_t i = 0; i <= model.LastPart(); ++i)
    model.ReadPart(i, part);
  Port port;
  for (std::int32_t i = 0; i <= model.LastPort(); ++i)
    model.ReadPort(i, port);
  model.SchematicLines();
  if (!model.Section(6).empty()) model.GetSavedSymbol();
  return model.UsedModels();
}

using UsedModelsByFile = std::map<std::string, std::vector<std::string>>;

UsedModelsByFile CheckModels(const LibraryImage& image, const std::string& path, Report& report) {
  UsedModelsByFile used;
  for (const LibraryChunk& chunk : image.Files) {
    if (!HasModelExtension(chunk.Name)) continue;
    try {
      used[chunk.Name] = ReadWholeModel(image.Content(chunk), path + ": " + chunk.Name);
    } catch (const FormatError& error) {
      report.Fault(std::string("damaged model: ") + error.what());
    }
  }
  for (const auto& [file, models] : used) {
    for (const std::string& model : models) {
      const std::string name = model + ".mod";
      if (!IsPlainFileName(name) || image.FindFile(name) == nullptr)
        report.Fault("missing used model: " + file + " uses " + QuoteForMessage(model) +
                     ", but the library packs no " + QuoteForMessage(name));
    }
  }
  return used;
}

std::vector<TreeLine> CheckTree(const LibraryImage& image, const std::string& path,
                                Report& report) {
  std::optional<TreeReadResult> tree = ReadPackedTree(image, path);
  if (!tree) {
    report.Fault(std::string("unreadable tree: the library packs no ") + kTreeFileName);
    return {};
  }
  if (tree->Error) report.Fault(std::string("unreadable tree: ") + tree->Error->what());
  const std::vector<TreeLine>& lines = tree->Lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Entries with children are groups; only a leaf is meant to name a model file.
    const bool leaf = i + 1 == lines.size() || lines[i + 1].Depth <= lines[i].Depth;
    const std::string& text = lines[i].Text;
    if (leaf && (!IsPlainFileName(text) || image.FindFile(text) == nullptr))
      report.Warning("dangling tree entry: line " + std::to_string(i + 1) + " " +
                     QuoteForMessage(text) + " names no packed file");
  }
  return std::move(tree->Lines);
}

void CheckReach(const LibraryImage& image, const std::vector<TreeLine>& tree,
                const UsedModelsByFile& used, Report& report) {
  std::vector<std::string> texts;
  for (const TreeLine& line : tree)
    texts.push_back(line.Text);
  const ReachabilitySource source{
      [&](const std::string& name) -> std::optional<std::string> {
        const LibraryChunk* chunk = image.FindFile(name);
        return chunk ? std::optional<std::string>(chunk->Name) : std::nullopt;
      },
      [&](const std::string& file) {
        auto found = used.find(file);
        return found == used.end() ? std::vector<std::string>() : found->second;
      }};
  std::set<std::string> reached;
  for (const std::string& file : ReachableFiles(texts, source))
    reached.insert(FileNameKey(file));
  for (const LibraryChunk& chunk : image.Files) {
    if (HasModelExtension(chunk.Name) && !reached.count(FileNameKey(chunk.Name)))
      report.Warning("unreached model: " + QuoteForMessage(chunk.Name) +
                     " is named by no tree entry and no used models list; Save would drop it");
  }
}

void CheckPacking(const LibraryImage& image, Report& report) {
  for (const std::string& name : image.SkippedNames)
    report.Warning("skipped name: " + QuoteForMessage(name) +
                   " is not a plain file name; never unpacked");
  for (const std::string& name : image.ReplacedNames)
    report.Warning("replaced file: the chunk of " + QuoteForMessage(name) +
                   " is replaced by a later chunk of the same name");
  if (image.TrailingBytes > 0)
    report.Warning(std::to_string(image.TrailingBytes) +
                   " bytes after the last file chunk are ignored");
}

int Run(const Args& args, Output& output) {
  const std::string& path = args.Positionals[0];
  const LibraryImage image = ReadLibraryFile(path);
  Report report;
  CheckPacking(image, report);
  const UsedModelsByFile used = CheckModels(image, path, report);
  const std::vector<TreeLine> tree = CheckTree(image, path, report);
  CheckReach(image, tree, used, report);
  for (const std::string& line : report.Lines)
    output.Out << line << "\n";
  output.Out << path << ": " << image.Files.size() << " files, " << used.size()
             << " readable models, " << report.Faults << " faults, " << report.Warnings
             << " warnings\n";
  return report.Faults > 0 ? kExitBadInput : kExitOk;
}

}  // namespace

const Command& LibraryCheckCommand() {
  static const Command command{
      {"library", "check"},
      "LIB.mtr",
      "reads every file: damaged models, missing used models, tree faults, unreached files",
      "Reads the whole library (a damaged library is refused at once, exit 1), then every\n"
      "packed model file (*.mod) in full, the tree file and the used models lists. Prints one\n"
      "line per finding, then a summary line. Faults (exit 1):\n"
      "  damaged model       a model file that does not read (the reader's message);\n"
      "  missing used model  a used models name whose NAME.mod is not packed;\n"
      "  unreadable tree     no ListModel.tre, or a level jump in it.\n"
      "Warnings (exit 0: the program opens and shows such a library):\n"
      "  dangling tree entry  an entry without children whose text names no packed file;\n"
      "  unreached model      a *.mod file no tree entry and no used models list leads to\n"
      "                       (the next Save would delete it);\n"
      "  skipped name, replaced file, trailing bytes: oddities of the packing.\n"
      "Names compare without regard to letter case.\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
