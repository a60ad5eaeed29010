#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "model/transfer/library_transfer.h"

namespace kalvaro::cli {

// "-o FILE" comes among the positionals (the option parser keeps long options only): the
// positionals without it, and FILE. A UsageError naming what when it is missing.
std::pair<std::vector<std::string>, std::string> SplitOutput(const Args& args,
                                                             const std::string& what);

// --on-conflict fail|skip|replace; fail when it is not given.
OnConflict ConflictPolicy(const Args& args);

// Writes the library the transfer made to target, whole or not at all, and says what went
// in: one line per file added, kept the same, replaced or skipped and per tree entry added,
// then the used models no library had. A conflict that stops it writes nothing: each is named
// on stderr with exit 1.
int WriteTransfer(const TransferResult& result, const std::string& target,
                  const std::string& incoming, Output& output);

// The --help lines the three commands share.
inline constexpr const char* kConflictHelp =
    "  --on-conflict fail|skip|replace\n"
    "                what to do with a model file the target holds under the same name\n"
    "                with other bytes: fail (the default) names each and writes nothing,\n"
    "                skip keeps the target's, replace takes the incoming one whole; a file\n"
    "                the same byte for byte is left as it is\n";

}  // namespace kalvaro::cli
