#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kalvaro::cli {

// Runs one kalvaro-cli command line (without the program name) and returns its exit code:
// 0 success, 1 bad input (message on err naming the file and the fault), 2 wrong usage.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace kalvaro::cli
