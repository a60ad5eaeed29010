/*
 * Sets up temporary file removal on signals first, then runs the arguments without the program
 * name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "model/files/temporary_files.h"

int main(int argc, char** argv) {
  kalvaro::TemporaryFiles::RemoveOnSignals();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return kalvaro::cli::RunCli(arguments, std::cout, std::cerr);
}
