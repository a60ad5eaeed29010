/*
 * Holds the argument handling and the final step of the library transfer commands. SplitOutput and
 * ConflictPolicy turn the arguments into paths and a policy, throwing UsageError on bad ones, and
 * WriteTransfer writes the finished bytes or lists the conflicts.
 */
#include "cli/library_transfer_common.h"

#include <algorithm>
#include <vector>

#include "model/files/atomic_file_writer.h"

namespace kalvaro::cli {
namespace {

void PrintEach(std::ostream& out, const char* what, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    out << what << " " << name << "\n";
}

}  // namespace

std::pair<std::vector<std::string>, std::string> SplitOutput(const Args& args,
                                                             const std::string& what) {
  const std::vector<std::string>& p = args.Positionals;
  auto o = std::find(p.begin(), p.end(), "-o");
  // The end test must come first, as o + 1 is not valid past the end. An "-o" in last place has no
  // file and is refused too.
  if (o == p.end() || o + 1 == p.end())
    throw UsageError("-o " + what + " names the library to write");
  // With A, B, -o, OUT this keeps A and B and returns OUT. Only the first "-o" is taken out, and
  // what follows its file keeps its order.
  std::vector<std::string> rest(p.begin(), o);
  rest.insert(rest.end(), o + 2, p.end());
  return {rest, *(o + 1)};
}

OnConflict ConflictPolicy(const Args& args) {
  const std::string* value = args.Value("on-conflict");
  if (value == nullptr || *value == "fail") return OnConflict::Fail;
  if (*value == "skip") return OnConflict::Skip;
  if (*value == "replace") return OnConflict::Replace;
  throw UsageError("--on-conflict takes fail, skip or replace, not \"" + *value + "\"");
}

int WriteTransfer(const TransferResult& result, const std::string& target,
                  const std::string& incoming, Output& output) {
  const TransferReport& report = result.Report;
  // Tested before the write, so one conflict is enough to leave the target alone.
  if (!report.Conflicts.empty()) {
    for (const std::string& name : report.Conflicts)
      output.Err << "kalvaro-cli: " << target << ": " << name << " differs from the " << name
                 << " of " << incoming << " (--on-conflict skip or replace settles it)\n";
    output.Err << "kalvaro-cli: " << target << ": " << report.Conflicts.size()
               << (report.Conflicts.size() == 1 ? " conflict" : " conflicts")
               << "; nothing was written\n";
    return kExitBadInput;
  }
  // The report lines follow the write, so a write that throws prints no "added" or "wrote".
  WriteFileAtomically(target, result.Bytes, {.durability = Durability::Synced});
  PrintEach(output.Out, "added", report.Added);
  PrintEach(output.Out, "same", report.Same);
  PrintEach(output.Out, "replaced", report.Replaced);
  PrintEach(output.Out, "skipped", report.Skipped);
  PrintEach(output.Out, "entry", report.Entries);
  for (const std::string& missing : report.Missing)
    output.Err << "kalvaro-cli: warning: " << missing << ", which no library packs\n";
  output.Out << "wrote " << target << " (" << result.Bytes.size() << " bytes)\n";
  return kExitOk;
}

}  // namespace kalvaro::cli
