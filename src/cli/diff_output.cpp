/*
 * Renders differences for the diff commands, as JSON objects or as indented text lines, and turns
 * the outcome of a comparison into an exit code. The list forms keep the order of their input.
 */
#include "cli/diff_output.h"

namespace kalvaro::cli {

Json DifferenceJson(const Difference& d) {
  Json::Object object{{"Item", d.Item}};
  if (!d.Name.empty()) object.emplace_back("Name", d.Name);
  // Index 0 is a real position and is kept; a negative one means the difference has none.
  if (d.Index >= 0) object.emplace_back("Index", d.Index);
  object.emplace_back("Change", std::string(ChangeName(d.Change)));
  if (!d.Field.empty()) object.emplace_back("Field", d.Field);
  if (!d.Old.empty()) object.emplace_back("Old", d.Old);
  if (!d.New.empty()) object.emplace_back("New", d.New);
  return object;
}

Json DifferencesJson(const std::vector<Difference>& differences) {
  Json::Array array;
  array.reserve(differences.size());
  for (const Difference& d : differences)
    array.push_back(DifferenceJson(d));
  return array;
}

void PrintDifferences(std::ostream& out, const std::vector<Difference>& differences,
                      const std::string& indent) {
  for (const Difference& d : differences)
    out << indent << DifferenceLine(d) << "\n";
}

int DiffExitCode(const Args& args, bool differ) {
  return args.Has("exit-code") && differ ? kExitDifferent : kExitOk;
}

}  // namespace kalvaro::cli
