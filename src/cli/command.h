#pragma once

#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvaro::cli {

// Wrong use of the command line: exit code 2, with the command's usage.
class UsageError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the command words: positionals in order, options by name.
struct Args {
  std::vector<std::string> Positionals;
  std::map<std::string, std::string> Values;  // --name VALUE or --name=VALUE
  std::set<std::string> Flags;                // --name

  bool Has(const std::string& flag) const { return Flags.count(flag) > 0; }
  const std::string* Value(const std::string& name) const;
};

struct Output {
  std::ostream& Out;
  std::ostream& Err;
};

struct Command {
  std::vector<std::string> Words;  // "model", "info"
  std::string Usage;               // arguments after the words
  std::string Summary;             // one line for the command list
  std::string Help;                // what it prints, for --help
  std::set<std::string> ValueOptions;
  std::set<std::string> FlagOptions;
  std::size_t MinPositionals = 0;
  std::size_t MaxPositionals = 0;
  int (*Run)(const Args& args, Output& output) = nullptr;
};

// The commands, each defined in a file of its own.
const Command& ModelInfoCommand();
const Command& ModelStructureCommand();
const Command& ModelUsesCommand();
const Command& ModelPortsCommand();
const Command& SymbolParseCommand();
const Command& ModelSymbolCommand();
const Command& ModelPageCommand();
const Command& ModelNetsCommand();
const Command& RenderCommand();
const Command& LibraryListCommand();
const Command& LibraryUnpackCommand();
const Command& LibraryPackCommand();
const Command& LibraryCheckCommand();
const Command& ModelDumpCommand();
const Command& ModelDiffCommand();
const Command& LibraryDumpCommand();
const Command& LibraryDiffCommand();
const Command& LibraryCopyCommand();
const Command& LibraryMergeCommand();
const Command& LibraryExtractCommand();
const Command& LibraryBookCommand();
const Command& LibrarySiteCommand();
const Command& ThumbnailCommand();

// Every command, in the order the overview lists them.
const std::vector<const Command*>& Commands();

// Exit codes shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
constexpr int kExitDifferent = 3;  // a comparison asked with --exit-code found differences

// Integer option that must lie in [low, high]; a UsageError otherwise.
int IntOption(const Args& args, const std::string& name, int fallback, int low, int high);

}  // namespace kalvaro::cli
