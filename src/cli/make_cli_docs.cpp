// Writes kalvaro-cli's manual page and bash completion from its own commands, at build time:
//   make_cli_docs MAN_PAGE COMPLETION
#include <fstream>
#include <iostream>

#include "cli/cli_docs.h"
#include "cli/command.h"
#include "version/version.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_cli_docs MAN_PAGE COMPLETION\n";
    return 2;
  }
  const auto& commands = kalvaro::cli::Commands();
  std::ofstream man(argv[1], std::ios::binary);
  man << kalvaro::cli::ManPage(commands, kalvaro::kVersion);
  std::ofstream completion(argv[2], std::ios::binary);
  completion << kalvaro::cli::BashCompletion(commands);
  man.close();
  completion.close();
  if (!man || !completion) {
    std::cerr << "make_cli_docs: cannot write " << argv[1] << " or " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
