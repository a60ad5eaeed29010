#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/json.h"
#include "model/compare/difference.h"

namespace kalvaro::cli {

// A difference as a JSON object: Item, Name, Index, Change, Field, Old, New, leaving out
// the members it has no value for.
Json DifferenceJson(const Difference& difference);
Json DifferencesJson(const std::vector<Difference>& differences);

// One line each, after indent.
void PrintDifferences(std::ostream& out, const std::vector<Difference>& differences,
                      const std::string& indent = {});

// The exit code of a comparison: 0, or with --exit-code 3 when the versions differ.
int DiffExitCode(const Args& args, bool differ);

// The --help lines the diff commands share.
inline constexpr const char* kDiffOptionsHelp =
    "  --json        the same as one JSON object: Old, New and Differences, each difference\n"
    "                with Item, Name, Index, Change, Field, Old and New (members without a\n"
    "                value left out); a connection's Item is net, bus net or pin, and a\n"
    "                pin that was rewired has the pins it joined as Old, those it joins as\n"
    "                New\n"
    "  --exit-code   exit 3 when there are differences, 0 when there are none (1 and 2 keep\n"
    "                their meaning)\n";

}  // namespace kalvaro::cli
