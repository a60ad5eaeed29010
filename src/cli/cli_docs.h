#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace kalvaro::cli {

// The manual page kalvaro-cli(1) in roff: the overview, then one section per command made from
// its own usage and --help text, so the page says what the program does; exit codes and
// examples after them.
std::string ManPage(const std::vector<const Command*>& commands, const std::string& version);

// A bash completion script for kalvaro-cli: command words, each command's options, and model
// libraries (.mtr) and model files (.mod) where a file goes.
std::string BashCompletion(const std::vector<const Command*>& commands);

}  // namespace kalvaro::cli
