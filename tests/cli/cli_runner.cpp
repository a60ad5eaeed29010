/*
 * Runs RunCli with std::cin reading from a string, and gathers its output, errors and exit code.
 */
#include "cli_runner.h"

#include <iostream>
#include <sstream>

#include "cli/run_cli.h"

namespace kalvaro::cli::testing {

CliResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input) {
  std::istringstream in(input);
  std::streambuf* saved = std::cin.rdbuf(in.rdbuf());
  std::ostringstream out;
  std::ostringstream err;
  CliResult result;
  result.Code = RunCli(arguments, out, err);
  // The local stream dies with this call, so std::cin needs its own buffer back first.
  std::cin.rdbuf(saved);
  result.Out = out.str();
  result.Err = err.str();
  return result;
}

}  // namespace kalvaro::cli::testing
