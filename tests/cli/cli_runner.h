#pragma once

#include <string>
#include <vector>

namespace kalvaro::cli::testing {

struct CliResult {
  int Code = -1;
  std::string Out;
  std::string Err;
};

// Runs a command line in process; input stands in for the standard input.
CliResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input);

}  // namespace kalvaro::cli::testing
