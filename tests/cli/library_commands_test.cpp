/*
 * Tests the library pack, unpack, list and check commands through the command runner, using real
 * files in a fresh temporary folder for each test that needs them. Inputs come from three sources:
 * model folders filled through a builder, library bytes made by the format's writer, and one
 * library put together by hand. A test then runs a command and compares exit code, output text and
 * the files left on disk. Table-driven suites cover the faults, the findings of check and the
 * usage errors, with exit 1 for bad data or paths and 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "model/formats/library_file.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using testing::CliResult;
using testing::RunWithInput;

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    path_ = fs::temp_directory_path() /
            ("kalvaro-lib-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    fs::create_directory(path_);
  }
  // The error_code overload reports a failed removal instead of throwing; an exception leaving a
  // destructor would end the whole test run.
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would own the same folder, and the first of the two to go would delete it under the
  // other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  // Binary mode keeps CR LF and raw bytes as given. The temporary stream closes at the end of the
  // statement, so the file is complete before a command reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted to make listings comparable.
  // Subfolders appear by name only; their contents are not listed.
  std::sort(names.begin(), names.end());
  return names;
}

CliResult RunCommand(const std::vector<std::string>& arguments) {
  return RunWithInput(arguments, "");
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Whether one line of text holds the pieces of pattern between its "*"s, in order.
bool HasLine(const std::string& text, const std::string& pattern) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // On a last line without a newline, end is npos and the count is huge; substr cuts it to what
    // is left of the text.
    const std::string line = text.substr(start, end - start);
    std::size_t at = 0;
    std::size_t from = 0;
    bool matches = true;
    // Each round takes the piece up to the next star. For "a*b" that is "a" with from 0, then "b"
    // with from 2, and from 4 ends the loop. A leading star gives an empty piece, which matches
    // anywhere.
    while (matches && from <= pattern.size()) {
      const std::size_t star = std::min(pattern.find('*', from), pattern.size());
      at = line.find(pattern.substr(from, star - from), at);
      matches = at != std::string::npos;
      from = star + 1;
    }
    if (matches) return true;
    // Without this stop, npos + 1 would wrap to 0 and the search would start over at the first
    // line for ever.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The model lists its own name as its first used model, then those in used. A library checked for
// missing models must therefore pack the model under its own name as well. The strings go to the
// builder as they are, so names beyond ASCII are passed as Windows-1252 bytes.
ModelFileBuilder Model(const std::string& name, std::vector<std::string> used = {}) {
  ModelFileBuilder builder;
  builder.Part("U1", 1, {3, 5, 7}).Port("A", 11).UsedModel(name).BlockText(name);
  for (std::string& model : used)
    builder.UsedModel(std::move(model));
  return builder.Schematic("5,0,-1");
}

// A small library folder: a top model using a half adder that uses xor2, filed under a group.
void FillDemoFolder(const fs::path& folder) {
  Model("top", {"half"}).WriteTo(folder / "top.mod");
  // The file is "Half.mod" while top asks for "half", so the folder holds a name whose letter case
  // differs from its use.
  Model("half", {"xor2"}).WriteTo(folder / "Half.mod");
  Model("xor2").WriteTo(folder / "xor2.mod");
  WriteFile(folder / "ListModel.tre", "Adders\r\n\ttop.mod\r\n");
}

// The nine setting lines that pack stores when no "--settings" is given; the sorting test below
// compares against them. The order counts, since each line is known by its position.
const std::vector<std::string> kStartSettings = {"15793151", "16711680", "5", "0", "1",
                                                 "0",        "0",        "1", "3"};

// Library bytes written with the format's writer, for libraries the pack command would not
// make.
std::string LibraryBytes(const std::vector<LibraryEntry>& files,
                         const std::vector<std::string>& settings = kStartSettings) {
  return WriteLibraryBytes(settings, files);
}

// Eight bytes, lowest first, as the length before each chunk: 4 becomes 04 followed by seven zero
// bytes.
std::string Le64(std::int64_t value) {
  std::string out;
  for (int i = 0; i < 8; ++i)
    out += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
  return out;
}

TEST(LibraryPack, PackUnpackPackGivesTheSameBytes) {
  TempDir work;
  fs::create_directory(work / "in");
  FillDemoFolder(work / "in");
  const std::string first = (work / "first.mtr").string();
  ASSERT_EQ(RunCommand({"library", "pack", (work / "in").string(), first}).Code, 0);

  CliResult unpacked = RunCommand({"library", "unpack", first, (work / "out").string()});
  ASSERT_EQ(unpacked.Code, 0) << unpacked.Err;
  // Comparing the names first shows which file was lost or added, where the byte comparison at the
  // end would only say that something differs.
  EXPECT_EQ(Listing(work / "out"), Listing(work / "in"));

  const std::string second = (work / "second.mtr").string();
  ASSERT_EQ(RunCommand({"library", "pack", (work / "out").string(), second}).Code, 0);
  EXPECT_EQ(ReadFile(first), ReadFile(second));
}

// Names beyond ASCII: Windows-1252 inside the library, UTF-8 on disk.
void FillAccentedFolder(const fs::path& folder) {
  Model("Caf\xE9").WriteTo(folder / "Caf\xC3\xA9.mod");
  Model("top", {"Caf\xE9"}).WriteTo(folder / "top.mod");
  // The string is split before "e" because a hex escape takes in each hex digit that follows;
  // "\xDFe" would be read as one oversized character.
  WriteFile(folder / "ListModel.tre",
            "Gr\xF6\xDF"
            "e\r\n\ttop.mod\r\n\tCaf\xE9.mod\r\n");
}

TEST(LibraryPack, NamesBeyondAsciiAreWindows1252InsideAndUtf8OnDisk) {
  TempDir work;
  fs::create_directory(work / "in");
  FillAccentedFolder(work / "in");
  const std::string first = (work / "first.mtr").string();
  ASSERT_EQ(RunCommand({"library", "pack", (work / "in").string(), first}).Code, 0);
  // The name list holds the accented letter as the single byte E9, though the file on disk has the
  // two bytes C3 A9. Each name ends in CR LF, in the order they are packed.
  EXPECT_TRUE(Holds(ReadFile(first), "Caf\xE9.mod\r\nListModel.tre\r\ntop.mod\r\n"));

  CliResult unpacked = RunCommand({"library", "unpack", first, (work / "out").string()});
  ASSERT_EQ(unpacked.Code, 0) << unpacked.Err;
  EXPECT_EQ(Listing(work / "out"),
            (std::vector<std::string>{"Caf\xC3\xA9.mod", "ListModel.tre", "top.mod"}));

  const std::string second = (work / "second.mtr").string();
  ASSERT_EQ(RunCommand({"library", "pack", (work / "out").string(), second}).Code, 0);
  EXPECT_EQ(ReadFile(first), ReadFile(second));

  const CliResult listed = RunCommand({"library", "list", first});
  ASSERT_EQ(listed.Code, 0) << listed.Err;
  EXPECT_TRUE(HasLine(listed.Out, "  Caf\xC3\xA9.mod")) << listed.Out;
  // Tree entries are indented by two spaces plus two for each level, so the group at depth 0 gets
  // two and its models get four.
  EXPECT_TRUE(Holds(listed.Out,
                    "  Gr\xC3\xB6\xC3\x9F"
                    "e\n    top.mod\n    Caf\xC3\xA9.mod\n"))
      << listed.Out;
  const CliResult checked = RunCommand({"library", "check", first});
  EXPECT_EQ(checked.Code, 0) << checked.Out;
  EXPECT_TRUE(Holds(checked.Out, ": 3 files, 2 readable models, 0 faults, 0 warnings\n"))
      << checked.Out;
}

TEST(LibraryPack, SortsWithoutCaseAndLeavesOutWhatIsNotAnOrdinaryFile) {
  TempDir work;
  WriteFile(work / "b.mod", "b");
  WriteFile(work / "A.mod", "a");
  WriteFile(work / "ListModel.tre", "");
  WriteFile(work / ".hidden", "h");
  fs::create_directory(work / "sub");
  WriteFile(work / "sub" / "inner.mod", "i");
  // The link leads to an ordinary file in the same folder, so it can only be missing from the
  // library because links themselves are left out.
  fs::create_symlink(work / "b.mod", work / "link.mod");
  WriteFile(work / "lib.mtr", "an older library, not packed into itself");
  const fs::path library = work / "lib.mtr";

  ASSERT_EQ(RunCommand({"library", "pack", work.Path().string(), library.string()}).Code, 0);
  const LibraryImage image = ReadLibraryFile(library.string());
  std::vector<std::string> names;
  for (const LibraryChunk& chunk : image.Files)
    names.push_back(chunk.Name);
  // Plain byte order would put "ListModel.tre" before "b.mod", as capitals sort first. Finding it
  // last shows that case is ignored.
  EXPECT_EQ(names, (std::vector<std::string>{"A.mod", "b.mod", "ListModel.tre"}));
  EXPECT_EQ(image.SettingsLines, kStartSettings);
}

TEST(LibraryPack, SettingsFileIsReadAsAnOpenReadsIt) {
  TempDir work;
  WriteFile(work / "a.mod", "a");
  WriteFile(work / "settings.txt", "255\n0\n12\n-1\n 1\n1\n1\n0\n1\n");
  const std::string library = (work / "lib.mtr").string();
  ASSERT_EQ(RunCommand({"library", "pack", work.Path().string(), library, "--settings",
                        (work / "settings.txt").string()})
                .Code,
            0);
  // The fifth line, " 1" with a leading space, comes back as "0"; the other eight come back as
  // written. The file uses bare LF line ends, which are accepted too.
  EXPECT_EQ(ReadLibraryFile(library).SettingsLines,
            (std::vector<std::string>{"255", "0", "12", "-1", "0", "1", "1", "0", "1"}));
}

struct PackFaultRow {
  // Becomes part of the test's name, so it must be unique in its table and use only characters
  // GoogleTest allows there, with no spaces or dashes.
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // in DIR
  std::string settings;                                    // a --settings file when not empty
  std::string message;
};

class LibraryPackFault : public ::testing::TestWithParam<PackFaultRow> {};

TEST_P(LibraryPackFault, ExitsOneAndWritesNoLibrary) {
  TempDir work;
  fs::create_directory(work / "in");
  // The names reach the disk as raw bytes. The CaseTwins row needs a file system that tells letter
  // case apart, or its two files become one, and NameNotUtf8 needs one that accepts any bytes.
  for (const auto& [name, bytes] : GetParam().files)
    WriteFile(work / "in" / name, bytes);
  std::vector<std::string> arguments = {"library", "pack", (work / "in").string(),
                                        (work / "lib.mtr").string()};
  if (!GetParam().settings.empty()) {
    WriteFile(work / "settings.txt", GetParam().settings);
    arguments.insert(arguments.end(), {"--settings", (work / "settings.txt").string()});
  }
  const CliResult result = RunCommand(arguments);
  EXPECT_EQ(result.Code, 1);
  EXPECT_TRUE(Holds(result.Err, GetParam().message)) << result.Err;
  // Only the inputs may remain: neither "lib.mtr" nor a half-written temporary file. The settings
  // file is expected just in the rows that supply one.
  const std::vector<std::string> untouched = GetParam().settings.empty()
                                                 ? std::vector<std::string>{"in"}
                                                 : std::vector<std::string>{"in", "settings.txt"};
  EXPECT_EQ(Listing(work.Path()), untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryPackFault,
    ::testing::Values(
        PackFaultRow{"CaseTwins", {{"adder.mod", "1"}, {"Adder.mod", "2"}}, "", "letter case"},
        PackFaultRow{"ColonInName", {{"c:x.mod", "1"}}, "", "c:x.mod: has a name a library"},
        PackFaultRow{"NameOutsideWindows1252",
                     {{"a.mod", "1"}, {"\xE6\x97\xA5\xE6\x9C\xAC.mod", "2"}},
                     "",
                     "\xE6\x97\xA5\xE6\x9C\xAC.mod: has a name a library cannot hold (a character "
                     "outside Windows-1252)"},
        PackFaultRow{"NameNotUtf8",
                     {{"Caf\xE9.mod", "1"}},
                     "",
                     "Caf\xEF\xBF\xBD.mod: has a name that is not UTF-8"},
        PackFaultRow{"ShortSettings", {{"a.mod", "1"}}, "1\r\n2\r\n", "settings.txt: line 3"},
        PackFaultRow{"SettingNotNumber",
                     {{"a.mod", "1"}},
                     "1\n2\n3\n4\n1\n1\n1\n1\nData\n",
                     "line 9 (sub-block method): \"Data\" is not an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryUnpack, ReplacesFilesAndLinksWithoutFollowingThem) {
  TempDir work;
  fs::create_directory(work / "out");
  WriteFile(work / "outside.mod", "outside stays");
  // The link sits where "a.mod" is to be unpacked and leads out of the folder. Writing through it
  // would change "outside.mod", so the test checks both that the link is gone and that its target
  // is unchanged.
  fs::create_symlink(work / "outside.mod", work / "out" / "a.mod");
  WriteFile(work / "out" / "b.mod", "old b");
  WriteFile(work / "out" / "other.txt", "other stays");
  WriteFile(work / "lib.mtr", LibraryBytes({{"a.mod", "new a"}, {"b.mod", "new b"}}));

  ASSERT_EQ(
      RunCommand({"library", "unpack", (work / "lib.mtr").string(), (work / "out").string()}).Code,
      0);
  EXPECT_FALSE(fs::is_symlink(work / "out" / "a.mod"));
  EXPECT_EQ(ReadFile(work / "out" / "a.mod"), "new a");
  EXPECT_EQ(ReadFile(work / "out" / "b.mod"), "new b");
  EXPECT_EQ(ReadFile(work / "outside.mod"), "outside stays");
  EXPECT_EQ(Listing(work / "out"), (std::vector<std::string>{"a.mod", "b.mod", "other.txt"}));
}

TEST(LibraryUnpack, NamesWithAFolderPartAreNeverWritten) {
  TempDir work;
  const std::string names = "../escape.mod\r\nkept.mod\r\n";
  std::string settings;
  for (const std::string& line : kStartSettings)
    settings += line + "\r\n";
  // Each chunk is an eight-byte length and then its bytes: the name list, the settings, and one
  // chunk per name in the same order. "evil" thus belongs to "../escape.mod" and "kept" to
  // "kept.mod".
  WriteFile(work / "lib.mtr", Le64(static_cast<std::int64_t>(names.size())) + names +
                                  Le64(static_cast<std::int64_t>(settings.size())) + settings +
                                  Le64(4) + "evil" + Le64(4) + "kept");
  fs::create_directory(work / "out");
  const CliResult result =
      RunCommand({"library", "unpack", (work / "lib.mtr").string(), (work / "out").string()});
  // A skipped name is reported on stderr but does not fail the command; the remaining files are
  // still unpacked.
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_TRUE(Holds(result.Err, "\"../escape.mod\" is not a plain file name")) << result.Err;
  // "out/../escape.mod" would land in the work folder, one level above "out", so that is where to
  // look.
  EXPECT_FALSE(fs::exists(work / "escape.mod"));
  EXPECT_EQ(Listing(work / "out"), std::vector<std::string>{"kept.mod"});
}

struct HostileRow {
  const char* name;
  std::string bytes;
  std::string message;
};

class LibraryUnpackHostile : public ::testing::TestWithParam<HostileRow> {};

TEST_P(LibraryUnpackHostile, WritesNothingIntoTheFolder) {
  TempDir work;
  fs::create_directory(work / "out");
  WriteFile(work / "lib.mtr", GetParam().bytes);
  const CliResult result =
      RunCommand({"library", "unpack", (work / "lib.mtr").string(), (work / "out").string()});
  EXPECT_EQ(result.Code, 1);
  EXPECT_TRUE(Holds(result.Err, (work / "lib.mtr").string())) << result.Err;
  EXPECT_TRUE(Holds(result.Err, GetParam().message)) << result.Err;
  // In the CutInLastChunk row the first file is whole and only the second is short. An empty
  // folder shows that the damage is found before the first file is written.
  EXPECT_TRUE(fs::is_empty(work / "out"));
}

// Built during start-up with kStartSettings as the default argument, so it must stay below that
// definition: globals in one source file are initialised in the order they appear.
const std::string kGood = LibraryBytes({{"a.mod", "aaaa"}, {"b.mod", "bbbbbbbb"}});

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryUnpackHostile,
    ::testing::Values(
        HostileRow{"CutInLastChunk", kGood.substr(0, kGood.size() - 1), "file chunk 2 (\"b.mod\")"},
        HostileRow{"HugeLength", Le64(std::int64_t{1} << 62), "file-name chunk"},
        HostileRow{"SettingsNotNumbers",
                   LibraryBytes({{"a.mod", "a"}}, {"x", "", "", "", "", "", "", "", ""}),
                   "settings chunk, line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryUnpack, RefusesAFolderHoldingAPackedNameInAnotherCase) {
  TempDir work;
  fs::create_directory(work / "out");
  WriteFile(work / "out" / "ADDER.MOD", "old");
  WriteFile(work / "lib.mtr", LibraryBytes({{"a.mod", "a"}, {"adder.mod", "new"}}));
  const CliResult result =
      RunCommand({"library", "unpack", (work / "lib.mtr").string(), (work / "out").string()});
  EXPECT_EQ(result.Code, 1);
  EXPECT_TRUE(Holds(result.Err, "ADDER.MOD: differs only in letter case")) << result.Err;
  // "a.mod" comes first in the library and clashes with nothing, yet it is absent too: names are
  // compared with the folder before anything is written.
  EXPECT_EQ(Listing(work / "out"), std::vector<std::string>{"ADDER.MOD"});
}

TEST(LibraryList, TextShowsFilesSettingsAndIndentedTree) {
  TempDir work;
  // The tree file is 18 bytes: "Adders" with CR LF is 8, and the tab, "top.mod" and CR LF are 10.
  // Sizes are right-aligned in the list, hence the extra space before 5.
  WriteFile(work / "lib.mtr",
            LibraryBytes({{"ListModel.tre", "Adders\r\n\ttop.mod\r\n"}, {"top.mod", "12345"}},
                         {"1", "2", "3", "4", "0", "1", "1", "0", "2"}));
  const CliResult result = RunCommand({"library", "list", (work / "lib.mtr").string()});
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_EQ(result.Out,
            "Files: 2\n"
            "  18  ListModel.tre\n"
            "   5  top.mod\n"
            "Settings:\n"
            "  SheetColor: 1\n"
            "  WireColor: 2\n"
            "  Zoom: 3\n"
            "  AloneColor: 4\n"
            "  ShowGrid: off\n"
            "  ShowGridLines: on\n"
            "  AloneMode: on\n"
            "  ShowSubBlock: off\n"
            "  Method: Sample\n"
            "Tree: 2 entries\n"
            "  Adders\n"
            "    top.mod\n");
}

// ESC [2J in a name would clear the terminal the list is read on.
TEST(LibraryList, ControlCharactersOfNamesAreShownNotSent) {
  TempDir work;
  WriteFile(work / "lib.mtr", LibraryBytes({{"ListModel.tre", "G\x1b[2J\r\n\ta\x9b.mod\r\n"},
                                            {"a\x1b]0;x\x07.mod", "x"}}));
  const CliResult result = RunCommand({"library", "list", (work / "lib.mtr").string()});
  ASSERT_EQ(result.Code, 0) << result.Err;
  // The doubled backslash stands for one in the output, so the escape byte must appear as the four
  // visible characters \x1b.
  EXPECT_TRUE(Holds(result.Out, "  a\\x1b]0;x\\x07.mod\n")) << result.Out;
  EXPECT_TRUE(Holds(result.Out, "  G\\x1b[2J\n")) << result.Out;
  // Searching the whole output covers the file list and the tree alike.
  EXPECT_EQ(result.Out.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.Out.find('\x07'), std::string::npos);
}

TEST(LibraryList, JsonUsesTheSettingNames) {
  TempDir work;
  // The writer takes entry names in UTF-8, while the tree text is content and already holds the
  // Windows-1252 byte E9.
  WriteFile(work / "lib.mtr",
            LibraryBytes({{"ListModel.tre", "G\r\n\tm\xE9.mod\r\n"}, {"m\xC3\xA9.mod", "x"}}));
  const CliResult result = RunCommand({"library", "list", (work / "lib.mtr").string(), "--json"});
  ASSERT_EQ(result.Code, 0) << result.Err;
  // The expected values follow from kStartSettings: the first line is the sheet colour, the fifth
  // and sixth, "1" and "0", become true and false, and the ninth, "3", becomes "Save".
  for (const char* part :
       {"\"Name\": \"m\xC3\xA9.mod\"", "\"Size\": 1", "\"SheetColor\": 15793151",
        "\"ShowGrid\": true", "\"ShowGridLines\": false", "\"Method\": \"Save\"", "\"Depth\": 1",
        "\"Text\": \"G\"", "\"SkippedNames\": []", "\"TreeError\": null"})
    EXPECT_TRUE(Holds(result.Out, part)) << part << "\n" << result.Out;
}

TEST(LibraryList, LevelJumpListsTheEntriesBeforeItAndExitsOne) {
  TempDir work;
  // "B" has three tabs right after "A" at depth 0, which skips levels. The tree is read up to that
  // line, so "A" is still listed although the command fails.
  WriteFile(work / "lib.mtr",
            LibraryBytes({{"ListModel.tre", "A\r\n\t\t\tB\r\n"}, {"x.mod", "x"}}));
  const CliResult result = RunCommand({"library", "list", (work / "lib.mtr").string()});
  EXPECT_EQ(result.Code, 1);
  EXPECT_TRUE(Holds(result.Out, "Tree: 1 entries\n  A\n")) << result.Out;
  EXPECT_TRUE(Holds(result.Err, "ListModel.tre: line 2: depth 3")) << result.Err;
}

// A library packed from model files: the findings of check, and its exit code.
struct CheckRow {
  const char* name;
  std::vector<LibraryEntry> files;
  int code;
  std::vector<std::string> findings;  // one line each; "*" stands for any text
};

class LibraryCheck : public ::testing::TestWithParam<CheckRow> {};

TEST_P(LibraryCheck, ReportsFindingsAndExitCode) {
  TempDir work;
  WriteFile(work / "lib.mtr", LibraryBytes(GetParam().files));
  const CliResult result = RunCommand({"library", "check", (work / "lib.mtr").string()});
  EXPECT_EQ(result.Code, GetParam().code) << result.Out << result.Err;
  // Counting lines catches a finding that no row expects; the search below only proves that the
  // expected ones are there.
  std::size_t lines = 0;
  for (char c : result.Out)
    lines += c == '\n';
  EXPECT_EQ(lines, GetParam().findings.size() + 1) << result.Out;  // and the summary
  for (const std::string& finding : GetParam().findings)
    EXPECT_TRUE(HasLine(result.Out, finding)) << finding << "\n" << result.Out;
}

// The tree names only "top.mod". The half adder is reached through top's used models, and
// "HALF.mod" answers to "half" because letter case is ignored, so these three entries together
// give no finding.
const LibraryEntry kTree = {"ListModel.tre", "Adders\r\n\ttop.mod\r\n"};
const LibraryEntry kTop = {"top.mod", Model("top", {"half"}).Bytes()};
const LibraryEntry kHalf = {"HALF.mod", Model("half").Bytes()};

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryCheck,
    ::testing::Values(
        CheckRow{"Clean", {kTree, kTop, kHalf}, 0, {}},
        CheckRow{"DamagedModel",
                 {kTree, kTop, {"HALF.mod", Model("half").LastPort(40).Bytes()}},
                 1,
                 {"fault: damaged model: *lib.mtr: HALF.mod: section 2 (port table)"}},
        CheckRow{"MissingUsedModel",
                 {kTree, kTop},
                 1,
                 {"fault: missing used model: top.mod uses \"half\", but the library packs no "
                  "\"half.mod\""}},
        CheckRow{
            "NoTreeFile",
            {kTop, kHalf},
            1,
            {"fault: unreadable tree: the library packs no",
             "warning: unreached model: \"top.mod\"", "warning: unreached model: \"HALF.mod\""}},
        CheckRow{"LevelJump",
                 {{"ListModel.tre", "top.mod\r\n\t\tx\r\n"}, kTop, kHalf},
                 1,
                 {"fault: unreadable tree: *ListModel.tre: line 2: depth 2"}},
        CheckRow{"DanglingLeafAndUnreached",
                 {{"ListModel.tre", "Adders\r\n\ttop.mod\r\n\tgone.mod\r\nEmpty group\r\n"},
                  kTop,
                  kHalf,
                  {"old.mod", Model("old").Bytes()}},
                 0,
                 {"warning: dangling tree entry: line 3 \"gone.mod\"",
                  "warning: dangling tree entry: line 4 \"Empty group\"",
                  "warning: unreached model: \"old.mod\""}},
        // Faults and warnings print names beyond ASCII alike, in UTF-8.
        CheckRow{"NamesBeyondAscii",
                 {{"ListModel.tre",
                   "Gr\xF6\xDF"
                   "e\r\n\ttop.mod\r\n\tCaf\xE9.mod\r\n\tn\xE9.mod\r\n"},
                  {"top.mod", Model("top", {"\xDC"
                                            "ber"})
                                  .Bytes()},
                  {"Caf\xC3\xA9.mod", Model("Caf\xE9").LastPort(40).Bytes()},
                  {"alt\xC3\xA9.mod", Model("alt\xE9").Bytes()}},
                 1,
                 {"fault: damaged model: *lib.mtr: Caf\xC3\xA9.mod: section 2 (port table)",
                  "fault: missing used model: top.mod uses \"\xC3\x9C"
                  "ber\", but the library "
                  "packs no \"\xC3\x9C"
                  "ber.mod\"",
                  "warning: dangling tree entry: line 4 \"n\xC3\xA9.mod\"",
                  "warning: unreached model: \"alt\xC3\xA9.mod\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryCheck, SummaryCountsFaultsAndWarnings) {
  TempDir work;
  // Of four files, one is the tree and two are readable models. "old.mod" accounts for both
  // findings: a fault because it does not read and a warning because nothing leads to it.
  WriteFile(work / "lib.mtr", LibraryBytes({kTree, kTop, kHalf, {"old.mod", "not a model"}}));
  const CliResult result = RunCommand({"library", "check", (work / "lib.mtr").string()});
  EXPECT_EQ(result.Code, 1);
  EXPECT_TRUE(Holds(result.Out, ": 4 files, 2 readable models, 1 faults, 1 warnings\n"))
      << result.Out;
}

struct UsageRow {
  const char* name;
  std::vector<std::string> arguments;
  int code;
};

class LibraryUsage : public ::testing::TestWithParam<UsageRow> {};

TEST_P(LibraryUsage, ExitCode) {
  EXPECT_EQ(RunCommand(GetParam().arguments).Code, GetParam().code);
}

// The rows with exit 2 name files that need not exist, as the arguments are refused before a file
// is opened. The two "/nonexistent" rows are well formed and fail only on the path, hence 1.
// Asking for help counts as success.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryUsage,
    ::testing::Values(
        UsageRow{"ListNoFile", {"library", "list"}, 2},
        UsageRow{"UnpackNoFolder", {"library", "unpack", "lib.mtr"}, 2},
        UsageRow{"PackUnknownOption", {"library", "pack", "a", "b", "--zoom", "1"}, 2},
        UsageRow{"CheckTwoFiles", {"library", "check", "a.mtr", "b.mtr"}, 2},
        UsageRow{"ListMissingFile", {"library", "list", "/nonexistent/l.mtr"}, 1},
        UsageRow{"PackMissingFolder", {"library", "pack", "/nonexistent", "l.mtr"}, 1},
        UsageRow{"CheckHelp", {"library", "check", "--help"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
