/*
 * Turns the command table into two strings, a roff manual page and a bash completion script. The
 * page sets each command's escaped usage, summary and help between fixed roff blocks. The script
 * joins a fixed completion routine to lookup functions generated from the table. The routine calls
 * those functions by name, so both halves must agree on the names and on the "|" that separates
 * word paths.
 */
#include "cli/cli_docs.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace kalvaro::cli {
namespace {

std::string Joined(const std::vector<std::string>& words, const char* between = " ") {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : between) + word;
  return text;
}

// Text for roff: backslashes and hyphens escaped, characters beyond ASCII as \[uXXXX], so
// that every man reader shows the same page.
std::string Roff(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\e";
    } else if (byte == '-') {
      // A bare hyphen may be shown as a typographic one; the escaped form stays a minus sign that
      // can be copied into a shell.
      out += "\\-";
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      // The lead byte gives the length of the UTF-8 sequence, and the shifted mask keeps its
      // payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. The bytes E2 80 93 start as 2,
      // become 0x80, then 0x2013, and come out as \[u2013].
      const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      std::uint32_t code = byte & (0x3F >> (length - 1));
      // The size test ends a sequence cut off at the end of the text instead of reading past it.
      for (int k = 1; k < length && i + 1 < text.size(); ++k)
        code = code << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F);
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\[u%04X]", static_cast<unsigned>(code));
      out += escaped;
    }
  }
  return out;
}

// A preformatted block: a line that starts with a dot or an apostrophe would be a request.
std::string Verbatim(const std::string& text) {
  std::string out = ".nf\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The zero-width \& goes in front of the escaped line; passed through Roff, its backslash
    // would be printed as text.
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) out += "\\&";
    out += Roff(line) + "\n";
  }
  return out + ".fi\n";
}

// This block and the two after it are finished roff, appended without Roff(): a new hyphen or
// backslash in them has to be escaped by hand.
const char* kDescription =
    ".SH DESCRIPTION\n"
    "\\fBkalvaro\\-cli\\fR shares the core of Kalvaro, the viewer and librarian for libraries\n"
    "of digital\\-logic circuit models, with shells and scripts. A model library\n"
    "(\\fI*.mtr\\fR) packs model files (\\fI*.mod\\fR), a tree that files them under named\n"
    "groups, and the library's view settings. The commands read models and libraries, draw\n"
    "pages and block symbols, compare versions, and unpack, pack, check, publish and\n"
    "describe libraries; a library or file they write is written whole or not at all.\n"
    "Every command takes \\fB\\-\\-help\\fR.\n";

// The numbers repeat the kExit constants of command.h and must change with them.
const char* kExitStatus =
    ".SH \"EXIT STATUS\"\n"
    ".TP\n.B 0\nsuccess\n"
    ".TP\n.B 1\nbad input: a file that cannot be read, drawn or written, named on standard\n"
    "error with what is wrong\n"
    ".TP\n.B 2\nwrong usage, with the command's usage line\n"
    ".TP\n.B 3\ndifferences found (the diff commands with \\fB\\-\\-exit\\-code\\fR)\n";

const char* kExamples =
    ".SH EXAMPLES\n"
    ".nf\n"
    "kalvaro\\-cli library check demo.mtr\n"
    "kalvaro\\-cli render demo.mtr \\-\\-model Top \\-o top.png \\-\\-zoom 10\n"
    "kalvaro\\-cli render demo.mtr \\-\\-all \\-o pictures \\-\\-format svg \\-\\-symbols\n"
    "kalvaro\\-cli library diff old.mtr demo.mtr \\-\\-exit\\-code\n"
    "kalvaro\\-cli library book demo.mtr \\-o demo\\-book.pdf\n"
    "kalvaro\\-cli thumbnail \\-s 256 demo.mtr demo.png\n"
    ".fi\n"
    ".SH \"SEE ALSO\"\n"
    ".BR kalvaro (1)\n";

// A shell function that echoes what its first argument stands for.
std::string CaseFunction(const std::string& name, const std::map<std::string, std::string>& cases) {
  // Keys and values go between single quotes unescaped, so neither may hold a single quote. A key
  // without a case echoes nothing, which the completion routine reads as an empty list.
  std::string text = name + "() {\n  case \"$1\" in\n";
  for (const auto& [key, value] : cases) {
    text += "    '";
    text += key;
    text += "') echo '";
    text += value;
    text += "' ;;\n";
  }
  return text + "  esac\n}\n\n";
}

}  // namespace

std::string ManPage(const std::vector<const Command*>& commands, const std::string& version) {
  std::string page = ".TH KALVARO\\-CLI 1 \"\" \"Kalvaro " + Roff(version) +
                     "\" \"User Commands\"\n"
                     ".SH NAME\n"
                     "kalvaro\\-cli \\- inspect, draw and keep libraries of digital\\-logic "
                     "circuit models\n"
                     ".SH SYNOPSIS\n"
                     ".B kalvaro\\-cli\n.I COMMAND\n.RI [ ARGUMENTS ]\n.br\n"
                     ".B kalvaro\\-cli\n.I COMMAND\n.B \\-\\-help\n.br\n"
                     ".B kalvaro\\-cli \\-\\-help\n.br\n"
                     ".B kalvaro\\-cli \\-\\-version\n";
  page += kDescription;
  page += ".SH COMMANDS\n";
  for (const Command* command : commands) {
    // The quotes keep a command of several words, such as "model info", one heading argument.
    page += ".SS \"" + Roff(Joined(command->Words)) + "\"\n";
    page += Verbatim("kalvaro-cli " + Joined(command->Words) + " " + command->Usage);
    // The full stop is added here, so a Summary is written without one.
    page += ".PP\n" + Roff(command->Summary) + ".\n.PP\n";
    page += Verbatim(command->Help);
  }
  page += kExitStatus;
  page += kExamples;
  return page;
}

std::string BashCompletion(const std::vector<const Command*>& commands) {
  // The words that can follow each word path: "" holds the first words.
  std::map<std::string, std::set<std::string>> next;
  std::map<std::string, std::string> options;
  for (const Command* command : commands) {
    std::string path;
    for (const std::string& word : command->Words) {
      // Each word is filed under the path before it: "model info" puts "model" under the empty
      // path and "info" under "model". The set keeps a first word shared by several commands from
      // being offered twice.
      next[path].insert(word);
      path += (path.empty() ? "" : " ") + word;
    }
    std::string list = "--help";
    for (const std::string& name : command->ValueOptions)
      list += " --" + name;
    for (const std::string& name : command->FlagOptions)
      list += " --" + name;
    // One-letter options are found by their spelling in Usage, since the names in the option sets
    // all get two dashes here. Changing "-o " or "-s SIZE" in a usage text drops that option from
    // completion.
    if (command->Usage.find("-o ") != std::string::npos) list += " -o";
    if (command->Usage.find("-s SIZE") != std::string::npos) list += " -s";
    options[path] = list;
  }
  // The loop extends path while the words typed so far form a known path, and leaves i at the
  // first that does not. If i reaches COMP_CWORD, the cursor stands where another command word can
  // go; after "model" that offers "info". The bars around the candidate make only whole paths
  // match. Splitting on newlines alone keeps file names with spaces in one piece.
  std::string script =
      "# bash completion for kalvaro-cli: commands, their options, and .mtr and .mod files.\n"
      "_kalvaro_cli_files() {\n"
      "  local IFS=$'\\n'\n"
      "  COMPREPLY=($(compgen -d -- \"$1\") $(compgen -f -X '!*.[mM][tT][rR]' -- \"$1\")\n"
      "    $(compgen -f -X '!*.[mM][oO][dD]' -- \"$1\"))\n"
      "  compopt -o filenames 2>/dev/null\n"
      "}\n\n"
      "_kalvaro_cli() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} path='' i\n"
      "  # The command words typed so far.\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    local candidate=\"${path:+$path }${COMP_WORDS[i]}\"\n"
      "    case \"|$(_kalvaro_cli_paths)|\" in\n"
      "      *\"|$candidate|\"*) path=$candidate ;;\n"
      "      *) break ;;\n"
      "    esac\n"
      "  done\n"
      "  local words options\n"
      "  words=$(_kalvaro_cli_next \"$path\")\n"
      "  options=$(_kalvaro_cli_options \"$path\")\n"
      "  if [[ -n $words && $i -eq $COMP_CWORD ]]; then\n"
      "    [[ -z $path ]] && words+=' --help --version'\n"
      "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
      "  elif [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "  elif [[ ${COMP_WORDS[COMP_CWORD-1]} == -o ]]; then\n"
      "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "    compopt -o filenames 2>/dev/null\n"
      "  else\n"
      "    _kalvaro_cli_files \"$cur\"\n"
      "  fi\n"
      "}\n\n";
  std::vector<std::string> paths;
  std::map<std::string, std::string> nextWords;
  for (const auto& [path, words] : next) {
    for (const std::string& word : words) {
      // Listing every prefix, "model" as well as "model info", lets the routine's loop advance one
      // word at a time.
      std::string full = path;
      if (!full.empty()) full += ' ';
      full += word;
      paths.push_back(full);
    }
    nextWords[path] = Joined(std::vector<std::string>(words.begin(), words.end()));
  }
  script += "_kalvaro_cli_paths() {\n  echo '";
  script += Joined(paths, "|");
  script += "'\n}\n\n";
  script += CaseFunction("_kalvaro_cli_next", nextWords);
  script += CaseFunction("_kalvaro_cli_options", options);
  // Registration comes last, once every function the routine calls has been defined.
  script += "complete -F _kalvaro_cli kalvaro-cli\n";
  return script;
}

}  // namespace kalvaro::cli
