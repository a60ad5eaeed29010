/*
 * Takes one command line from its words to an exit code. General help and the version are answered
 * first; otherwise the leading words select a command, whose own tables decide how the remaining
 * tokens split into positionals, flags and values. The command then runs on the parsed Args, and
 * the errors caught around parsing and running become a message on err with the matching exit
 * code.
 */
#include "cli/run_cli.h"

#include <algorithm>
#include <exception>

#include "cli/command.h"
#include "model/files/atomic_file_writer.h"
#include "model/text/errors.h"
#include "version/version.h"

namespace kalvaro::cli {

// The order counts twice: the help lists commands in it, and FindCommand takes the first match. A
// command whose words begin another's would have to stand after it. The table stores addresses, so
// the command objects must live as long as the program, as function-local statics do.
const std::vector<const Command*>& Commands() {
  static const std::vector<const Command*> commands = {
      &ModelInfoCommand(),    &ModelStructureCommand(), &ModelUsesCommand(),
      &ModelPortsCommand(),   &ModelSymbolCommand(),    &ModelPageCommand(),
      &ModelNetsCommand(),    &ModelDumpCommand(),      &ModelDiffCommand(),
      &SymbolParseCommand(),  &RenderCommand(),         &ThumbnailCommand(),
      &LibraryListCommand(),  &LibraryUnpackCommand(),  &LibraryPackCommand(),
      &LibraryCheckCommand(), &LibraryDumpCommand(),    &LibraryDiffCommand(),
      &LibraryCopyCommand(),  &LibraryMergeCommand(),   &LibraryExtractCommand(),
      &LibraryBookCommand(),  &LibrarySiteCommand(),
  };
  return commands;
}

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string UsageLine(const Command& command) {
  return "kalvaro-cli " + Joined(command.Words) + " " + command.Usage;
}

void PrintOverview(std::ostream& out) {
  out << "Usage: kalvaro-cli COMMAND [ARGUMENTS]\n"
         "Inspects model files and page descriptions of Kalvaro model libraries.\n\n"
         "Commands:\n";
  for (const Command* command : Commands())
    out << "  " << Joined(command->Words) << " " << command->Usage << "\n      " << command->Summary
        << "\n";
  out << "\nRun \"kalvaro-cli COMMAND --help\" for what a command prints.\n"
         "Exit codes: 0 success, 1 bad input, 2 wrong usage, 3 differences found (diff\n"
         "commands with --exit-code).\n";
}

const Command* FindCommand(const std::vector<std::string>& arguments) {
  for (const Command* command : Commands()) {
    const auto& words = command->Words;
    // The size is tested first because std::equal reads as many arguments as the command has
    // words, and would run past the end of a shorter command line.
    if (arguments.size() >= words.size() &&
        std::equal(words.begin(), words.end(), arguments.begin()))
      return command;
  }
  return nullptr;
}

// Splits what follows the command words into positionals and the options it knows.
Args ParseArgs(const Command& command, const std::vector<std::string>& tokens) {
  Args args;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    // Tokens such as "-", "--" and "-s" stay positionals, so a command can give them a meaning of
    // its own, like standard input for "-".
    if (token.size() < 3 || !token.starts_with("--")) {
      args.Positionals.push_back(token);
      continue;
    }
    // For "--zoom=5" the equals sign is at index 6, so the name is the 4 characters from index 2,
    // "zoom". Without one the name runs to the end of the token.
    std::size_t equals = token.find('=');
    std::string name =
        token.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    // Each option is taken once: a second value would silently win over the first.
    if (args.Flags.count(name) || args.Values.count(name))
      throw UsageError("option --" + name + " is given more than once");
    // A flag written with a value, like "--force=1", fails this test and is refused as unknown
    // unless the command also lists it as a value option.
    if (command.FlagOptions.count(name) && equals == std::string::npos) {
      args.Flags.insert(name);
    } else if (command.ValueOptions.count(name)) {
      if (equals != std::string::npos) {
        // The text is cut at the first equals sign, so later ones belong to the value, and
        // "--name=" gives an empty value.
        args.Values[name] = token.substr(equals + 1);
      } else if (i + 1 < tokens.size()) {
        // The next token is taken as it is, even when it starts with "--", and the index moves on
        // so that it is not read again as a positional.
        args.Values[name] = tokens[++i];
      } else {
        throw UsageError("option --" + name + " needs a value");
      }
    } else {
      throw UsageError("unknown option " + token);
    }
  }
  if (args.Positionals.size() < command.MinPositionals) throw UsageError("missing argument");
  // With a maximum of 1 and two positionals, index 1 is the first one too many, which the message
  // names.
  if (args.Positionals.size() > command.MaxPositionals)
    throw UsageError("unexpected argument " + args.Positionals[command.MaxPositionals]);
  return args;
}

// Looks through the raw tokens before they are parsed, so help is shown even when the rest of the
// command line is wrong.
bool AsksForHelp(const std::vector<std::string>& tokens) {
  return std::find(tokens.begin(), tokens.end(), "--help") != tokens.end();
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out << "kalvaro-cli " << kVersion << "\n";
    return kExitOk;
  }
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "help") {
    // An empty command line is a usage error, so its overview goes to err; help that was asked for
    // goes to out.
    PrintOverview(arguments.empty() ? err : out);
    return arguments.empty() ? kExitUsage : kExitOk;
  }
  const Command* command = FindCommand(arguments);
  if (command == nullptr) {
    err << "kalvaro-cli: unknown command \"" << Joined(arguments) << "\"\n"
        << "Run \"kalvaro-cli --help\" for the list of commands.\n";
    return kExitUsage;
  }
  std::vector<std::string> tokens(arguments.begin() + command->Words.size(), arguments.end());
  if (AsksForHelp(tokens)) {
    out << "Usage: " << UsageLine(*command) << "\n" << command->Summary << "\n\n" << command->Help;
    return kExitOk;
  }
  try {
    // Parsing comes before the command starts, so a wrong option is reported before the command
    // has read or written anything.
    Args args = ParseArgs(*command, tokens);
    // A file the user made read-only is replaced only when asked for by name.
    SetWriteProtectedReplaced(args.Has("force"));
    Output output{out, err};
    return command->Run(args, output);
  } catch (const UsageError& error) {
    err << "kalvaro-cli: " << error.what() << "\nUsage: " << UsageLine(*command) << "\n";
    return kExitUsage;
  } catch (const Error& error) {
    err << "kalvaro-cli: " << error.what() << "\n";
    return kExitBadInput;
  } catch (const std::bad_alloc&) {
    err << "kalvaro-cli: out of memory\n";
    return kExitBadInput;
  }
}

// The pointer leads into Values, so it holds only while this Args lives and the entry stays. Null
// means the option was not given, which differs from an empty value; flags are not found here.
const std::string* Args::Value(const std::string& name) const {
  auto found = Values.find(name);
  return found == Values.end() ? nullptr : &found->second;
}

}  // namespace kalvaro::cli
