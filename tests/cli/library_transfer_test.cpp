// library copy, merge and extract on the demo library: what each writes, checked with
// library check and library diff, how conflicts are settled, and wrong use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "support/demo_library.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::DemoLibrary;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::RunWithInput;

// A library of some of the demo's files, with a tree of its own; a file may get other bytes.
std::string Library(const std::vector<std::string>& files, const std::string& tree,
                    const std::string& changed = "") {
  // DemoLibrary() is also what the tests compare against, so a file packed here without a change
  // equals the demo's file byte for byte.
  const LibraryImage& demo = DemoLibrary();
  std::vector<LibraryEntry> entries;
  for (const std::string& name : files) {
    // The result of FindFile is dereferenced unchecked, so each name in files must be one the demo
    // holds.
    std::string bytes(demo.Content(*demo.FindFile(name)));
    // The added text makes this copy differ from the demo's and from the same file in another
    // library built here, which is how the tests set up a conflict. A changed name that is not in
    // files has no effect, and the empty default matches none of them.
    if (name == changed) bytes += "changed";
    entries.push_back({name, bytes});
  }
  // The tree is packed as one more entry after the others, so files must not name it as well.
  entries.push_back({kTreeFileName, tree});
  // Taking the demo's settings lines means two libraries built here differ only in files and tree,
  // which the exact diff in the merge test relies on.
  return WriteLibraryBytes(demo.SettingsLines, entries);
}

// Splits at each '\n' and drops it. "a\nb\n" and "a\nb" both give {"a", "b"}, an empty line in
// between is kept as an empty string, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    // Without a closing '\n', end is npos and the count is larger than what is left; substr then
    // stops at the end of the text.
    lines.push_back(text.substr(start, end - start));
    // npos + 1 would wrap to 0 and start the loop over for ever, so the last line sets start to
    // the size instead.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// One temporary folder per test, with names given relative to it. Each test makes its own Work, so
// no test sees another's libraries.
struct Work {
  TempFolder root;
  std::string Path(const std::string& name) const { return (root / name).string(); }
  void Put(const std::string& name, const std::string& bytes) const {
    WriteFileAtomically(root / name, bytes);
  }
  // The commands get empty standard input; all they need is in the arguments.
  CliResult Run(std::vector<std::string> arguments) const { return RunWithInput(arguments, ""); }
  // Runs library check on a written library and expects exit code 0. A failure is recorded without
  // ending the test, so the comparisons after it still run.
  void ExpectChecks(const std::string& library) const {
    const CliResult check = Run({"library", "check", Path(library)});
    EXPECT_EQ(check.Code, 0) << check.Out << check.Err;
  }
};

// The gates library lacks the counter; its DFF may differ from the demo's.
struct ConflictCase {
  const char* name;
  const char* policy;  // empty: the default
  bool otherDff;       // the target's DFF.mod has other bytes
  // With a code other than 0 the test stops after checking that the target is untouched, so out
  // and dffFromDemo are not read for that row.
  int code;
  std::vector<std::string> out;  // stdout but its last line ("wrote ...")
  bool dffFromDemo;              // the target's DFF after the copy is the demo's
};

// GoogleTest finds this through the namespace of ConflictCase and shows the row's name in place of
// its raw bytes.
void PrintTo(const ConflictCase& c, std::ostream* out) {
  *out << c.name;
}

// Only the TEST_P below uses this fixture; the plain TEST with the same suite name takes no
// parameter.
class LibraryCopy : public ::testing::TestWithParam<ConflictCase> {};

// Copies the counter with the flip-flop it uses into a library that already has a DFF.mod. The row
// decides whether that DFF.mod equals the demo's and which policy settles the difference.
TEST_P(LibraryCopy, BringsTheCounterWithItsFlipFlopAndSettlesConflicts) {
  const ConflictCase& c = GetParam();
  Work work;
  // DFF.mod is packed but has no place in the tree. The expected output has an entry line for the
  // counter alone, so a model brought only because it is used gets none.
  const std::string before =
      Library({"Mux2.mod", "DFF.mod"}, "Gates\r\n\tMux2.mod\r\n", c.otherDff ? "DFF.mod" : "");
  work.Put("gates.mtr", before);
  std::vector<std::string> arguments = {
      "library",     "copy",    KALVARO_DEMO_LIBRARY, work.Path("gates.mtr"), "Counter4",
      "--with-used", "--group", "Counters/Small"};
  // An empty policy leaves the option out altogether, which tests the command's own default
  // instead of a value passed for it.
  if (*c.policy) arguments.insert(arguments.end(), {"--on-conflict", c.policy});
  const CliResult result = work.Run(arguments);
  EXPECT_EQ(result.Code, c.code) << result.Err;
  // Read as raw bytes, so a refused copy can be compared with before exactly, tree and settings
  // included.
  const std::string after = ReadWholeFile(work.root / "gates.mtr");
  if (c.code != 0) {
    EXPECT_EQ(after, before) << "a conflict writes nothing";
    EXPECT_NE(result.Err.find("DFF.mod differs from the DFF.mod of"), std::string::npos)
        << result.Err;
    return;
  }
  std::vector<std::string> out = Lines(result.Out);
  // An ASSERT, because back() and pop_back() on an empty vector are undefined.
  ASSERT_FALSE(out.empty());
  EXPECT_TRUE(out.back().starts_with("wrote " + work.Path("gates.mtr")));
  // The last line holds the temporary path, so it is checked by its start and removed. The lines
  // left must match the row in full and in order.
  out.pop_back();
  EXPECT_EQ(out, c.out);
  const LibraryImage written = ReadLibraryBytes(after, "gates.mtr");
  // Both sides are a bool: with "skip" the target keeps its changed bytes and this is false, with
  // "replace" or an equal file it is true.
  EXPECT_EQ(written.Content(*written.FindFile("DFF.mod")) ==
                DemoLibrary().Content(*DemoLibrary().FindFile("DFF.mod")),
            c.dffFromDemo);
  work.ExpectChecks("gates.mtr");
  // The counter arrived as it is in the demo: the two libraries differ in nothing of it.
  const CliResult diff =
      work.Run({"library", "diff", KALVARO_DEMO_LIBRARY, work.Path("gates.mtr")});
  // The exit code is not checked, since the gates library lacks other parts of the demo and a
  // difference is expected. Only file and model lines count: the tree may well differ for the
  // counter, which is put in Counters/Small here.
  EXPECT_EQ(diff.Out.find(R"(file "Counter4.mod")"), std::string::npos) << diff.Out;
  EXPECT_EQ(diff.Out.find("model \"Counter4.mod\""), std::string::npos) << diff.Out;
}

// The two failing rows differ only in the policy, left out or given as "fail", and so pin down
// that fail is the default.
INSTANTIATE_TEST_SUITE_P(
    Policies, LibraryCopy,
    ::testing::Values(
        ConflictCase{"SameFlipFlop",
                     "",
                     false,
                     0,
                     {"added Counter4.mod", "same DFF.mod", "entry Counters/Small/Counter4.mod"},
                     true},
        ConflictCase{"ConflictFails", "", true, 1, {}, false},
        ConflictCase{"ConflictFailsByName", "fail", true, 1, {}, false},
        ConflictCase{"ConflictSkipped",
                     "skip",
                     true,
                     0,
                     {"added Counter4.mod", "skipped DFF.mod", "entry Counters/Small/Counter4.mod"},
                     false},
        ConflictCase{
            "ConflictReplaced",
            "replace",
            true,
            0,
            {"added Counter4.mod", "replaced DFF.mod", "entry Counters/Small/Counter4.mod"},
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// One model is named with its ending and one without, and both must be found. DFF.mod stays out
// although the counter uses it, because --with-used is not given.
TEST(LibraryCopy, WithoutUsedModelsTakesTheNamedOnesAndNamesWhatIsMissing) {
  Work work;
  work.Put("empty.mtr", Library({}, ""));
  const CliResult result = work.Run(
      {"library", "copy", KALVARO_DEMO_LIBRARY, work.Path("empty.mtr"), "Counter4.mod", "Mux2"});
  ASSERT_EQ(result.Code, 0) << result.Err;
  const LibraryImage written = ReadLibraryFile(work.Path("empty.mtr"));
  EXPECT_NE(written.FindFile("Counter4.mod"), nullptr);
  EXPECT_NE(written.FindFile("Mux2.mod"), nullptr);
  EXPECT_EQ(written.FindFile("DFF.mod"), nullptr);
  // Without --group the entries have no group path before the name. The text spans both lines, so
  // they must follow each other directly.
  EXPECT_NE(result.Out.find("entry Counter4.mod\nentry Mux2.mod\n"), std::string::npos);
}

// Both libraries hold the same DFF.mod under the same group. It must come out once, and the group
// Flip-flops must not be repeated in the tree.
TEST(LibraryMerge, JoinsFilesAndTreesFirstLibraryFirst) {
  Work work;
  work.Put("a.mtr",
           Library({"Mux2.mod", "DFF.mod"}, "Gates\r\n\tMux2.mod\r\nFlip-flops\r\n\tDFF.mod\r\n"));
  work.Put("b.mtr", Library({"Counter4.mod", "DFF.mod"},
                            "Counters\r\n\tCounter4.mod\r\nFlip-flops\r\n\tDFF.mod\r\n"));
  const CliResult result = work.Run(
      {"library", "merge", work.Path("a.mtr"), work.Path("b.mtr"), "-o", work.Path("m.mtr")});
  ASSERT_EQ(result.Code, 0) << result.Err;
  // The part from the last "wrote" on holds the temporary path and is cut off. The rest lists only
  // what the second library brings; Mux2.mod, which is in the first alone, gets no line.
  EXPECT_EQ(result.Out.substr(0, result.Out.rfind("wrote")),
            "added Counter4.mod\nsame DFF.mod\nentry Counters\nentry Counters/Counter4.mod\n");
  const LibraryImage merged = ReadLibraryFile(work.Path("m.mtr"));
  // The first library's tree is kept as it was and the new group follows it, so the order of the
  // arguments shows in the result.
  EXPECT_EQ(std::string(merged.Content(*merged.FindFile(kTreeFileName))),
            "Gates\r\n\tMux2.mod\r\nFlip-flops\r\n\tDFF.mod\r\nCounters\r\n\tCounter4.mod\r\n");
  work.ExpectChecks("m.mtr");
  const CliResult diff = work.Run({"library", "diff", work.Path("a.mtr"), work.Path("m.mtr")});
  // The byte count belongs to the demo's Counter4.mod, so an edit of that model changes this line
  // too.
  EXPECT_EQ(Lines(diff.Out),
            (std::vector<std::string>{R"(file "Counter4.mod" added: 2862 bytes)",
                                      R"(tree group "Counters" added: "")",
                                      R"(tree entry "Counter4.mod" added: "Counters")"}))
      << diff.Out;
}

// The second library has the changed DFF.mod and no policy is given, so the default applies. The
// output did not exist before, so its absence shows that nothing was written.
TEST(LibraryMerge, AConflictNamesTheFileAndWritesNothing) {
  Work work;
  work.Put("a.mtr", Library({"DFF.mod"}, ""));
  work.Put("b.mtr", Library({"DFF.mod"}, "", "DFF.mod"));
  const CliResult result = work.Run(
      {"library", "merge", work.Path("a.mtr"), work.Path("b.mtr"), "-o", work.Path("m.mtr")});
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("DFF.mod differs"), std::string::npos) << result.Err;
  EXPECT_FALSE(fs::exists(work.root / "m.mtr"));
}

// The group holds the counter alone, yet DFF.mod is expected too: extract takes the used models
// without being given --with-used.
TEST(LibraryExtract, WritesTheGroupWithWhatItsModelsUse) {
  Work work;
  const CliResult result = work.Run({"library", "extract", KALVARO_DEMO_LIBRARY, "-o",
                                     work.Path("counters.mtr"), "--group", "Counters"});
  ASSERT_EQ(result.Code, 0) << result.Err;
  const LibraryImage part = ReadLibraryFile(work.Path("counters.mtr"));
  std::vector<std::string> names;
  for (const LibraryChunk& chunk : part.Files)
    names.push_back(chunk.Name);
  // The file order is checked as well, with the tree at the end.
  EXPECT_EQ(names, (std::vector<std::string>{"Counter4.mod", "DFF.mod", "ListModel.tre"}));
  // DFF.mod is packed without a tree entry, as it was not in the group asked for.
  EXPECT_EQ(std::string(part.Content(*part.FindFile(kTreeFileName))),
            "Counters\r\n\tCounter4.mod\r\n");
  EXPECT_EQ(part.SettingsLines, DemoLibrary().SettingsLines);
  work.ExpectChecks("counters.mtr");
}

// Code 1 is for a name the library does not have, code 2 for a command line that is itself wrong.
// The text in says must appear somewhere in stderr.
struct WrongUse {
  const char* name;
  std::vector<std::string> arguments;
  int code;
  const char* says;
};

class TransferWrongUse : public ::testing::TestWithParam<WrongUse> {};

TEST_P(TransferWrongUse, IsRefusedWithAReason) {
  Work work;
  work.Put("lib.mtr", Library({"DFF.mod"}, "Flip-flops\r\n\tDFF.mod\r\n"));
  std::vector<std::string> arguments;
  // The rows are built before any temporary folder exists, so "LIB" stands in for the path. Only
  // an argument that is exactly "LIB" is replaced.
  for (const std::string& argument : GetParam().arguments)
    arguments.push_back(argument == "LIB" ? work.Path("lib.mtr") : argument);
  // Four of the five rows also name this library as the output, so unchanged bytes show that the
  // refusal came before any writing.
  const std::string before = ReadWholeFile(work.root / "lib.mtr");
  const CliResult result = work.Run(arguments);
  EXPECT_EQ(result.Code, GetParam().code) << result.Err;
  EXPECT_NE(result.Err.find(GetParam().says), std::string::npos) << result.Err;
  EXPECT_EQ(ReadWholeFile(work.root / "lib.mtr"), before);
}

// The library built in the test has only DFF.mod in the group Flip-flops, which makes "Nope" and
// "Gates" names it cannot have.
INSTANTIATE_TEST_SUITE_P(
    Commands, TransferWrongUse,
    ::testing::Values(WrongUse{"CopyOfAModelNotThere",
                               {"library", "copy", "LIB", "LIB", "Nope"},
                               1,
                               "model \"Nope\": the library packs no such model"},
                      WrongUse{"CopyWithABadPolicy",
                               {"library", "copy", "LIB", "LIB", "DFF", "--on-conflict", "maybe"},
                               2,
                               "--on-conflict takes fail, skip or replace"},
                      WrongUse{"MergeWithoutOutput",
                               {"library", "merge", "LIB", "LIB", "LIB", "LIB"},
                               2,
                               "-o OUT.mtr"},
                      WrongUse{"ExtractOfAGroupNotThere",
                               {"library", "extract", "LIB", "-o", "LIB", "--group", "Gates"},
                               1,
                               "group \"Gates\": the tree has no such group"},
                      WrongUse{"ExtractWithoutGroup",
                               {"library", "extract", "LIB", "-o", "LIB"},
                               2,
                               "--group names the group"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
