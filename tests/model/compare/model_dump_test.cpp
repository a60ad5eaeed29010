/*
 * Checks model and library dumps by reading them back instead of comparing them with stored
 * output. Lines of a demo model's dump are sorted by a table of patterns, and the tallies must
 * equal the sizes of the lists in the model record and in the schematic page read from it. Small
 * models made with ModelFileBuilder then pin down exact lines: decoding, quoting and the fallback
 * for a schematic that does not read. The library test packs the same files in two orders and
 * expects one text.
 */
#include "model/compare/model_dump.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/compare/library_dump.h"
#include "model/formats/library_file.h"
#include "model/formats/model_record.h"
#include "model/formats/page_text.h"
#include "support/demo_library.h"
#include "support/model_file_builder.h"

namespace kalvaro {
namespace {

using kalvaro::testing::DemoLibrary;
using kalvaro::testing::DemoModel;
using kalvaro::testing::DemoModelNames;
using kalvaro::testing::ModelFileBuilder;

std::string Dump(const ModelRecord& model) {
  std::ostringstream out;
  DumpModel(out, model);
  return out.str();
}

// The items a dump line can hold, each with the pattern its lines start with.
const std::vector<std::pair<std::string, std::regex>>& ItemPatterns() {
  // Compiled on the first call and kept, since ItemCounts walks the table again for each dump line
  // and building a std::regex is costly.
  static const std::vector<std::pair<std::string, std::regex>> patterns = [] {
    // The patterns have to describe whole lines, because ItemCounts uses regex_match. "part table
    // value: 3" cannot count as a "part", which needs a number straight after the word.
    std::vector<std::pair<std::string, std::string>> texts = {
        {"sections", R"(sections:( \d+){7})"},
        {"part table value", R"(part table value: -?\d+)"},
        {"part", R"(part \d+ ".*": kind \d+ ".*" pins \[.*\] reals \[.*\] flags \[.*\])"},
        {"port", R"(port \d+ ".*": kind \d+ value -?\d+)"},
        {"symbol extras last record", R"(symbol extras last record: -?\d+)"},
        {"symbol extras record", R"(symbol extras record \d+:( [0-9a-f]{2}){16})"},
        {"symbol extras line", R"(symbol extras line \d+: ".*")"},
        {"used model", R"(used model \d+: ".*")"},
        {"block value", R"(block value \d+: -?\d+ -?\d+ -?\d+)"},
        {"block text", R"(block text \d+: ".*")"},
        {"saved symbol", R"(saved symbol: (none|".*"))"},
        {"schematic header", R"(schematic header: ".*")"},
        {"component",
         R"(component \d+ ".*": kind -?\d+ symbol \d+ ".*" at \(.*\) corner \(.*\) .+)"},
        {"component text",
         R"(component \d+ ".*" text \d+: (shown|hidden) ".*" at \(-?\d+, -?\d+\))"},
        {"wire", R"(wire \d+:( \(-?\d+, -?\d+\))*)"},
        {"bus", R"(bus \d+:( \(-?\d+, -?\d+\))*)"},
        {"symbol", R"(symbol \d+: ".*")"},
    };
    std::vector<std::pair<std::string, std::regex>> compiled;
    for (const auto& [item, pattern] : texts)
      compiled.emplace_back(item, std::regex(pattern));
    return compiled;
  }();
  return patterns;
}

// How many lines of each item a dump holds, read back line by line; a line of no known
// item counts as "unknown".
std::map<std::string, std::size_t> ItemCounts(const std::string& dump) {
  std::map<std::string, std::size_t> counts;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    std::string item = "unknown";
    // The loop does not stop at a match: if two patterns fit a line, the later one wins and the
    // line still counts once.
    for (const auto& [name, pattern] : ItemPatterns())
      if (std::regex_match(line, pattern)) item = name;
    ++counts[item];
  }
  return counts;
}

TEST(ModelDumpTest, EveryDemoModelDumpsEverySectionStably) {
  for (const std::string& name : DemoModelNames()) {
    SCOPED_TRACE(name);
    const ModelRecord model = DemoModel(name);
    const std::string dump = Dump(model);
    EXPECT_EQ(dump, Dump(DemoModel(name)));  // read again, same text
    const PageText page = ReadPageText(model.SchematicLines);
    std::size_t texts = 0, wires = 0;
    for (const PlacedComponent& c : page.Components)
      texts += c.Vars.size();
    // Buses share the Wires list with plain wires, so the bus total below is what remains of the
    // list's size.
    for (const Wire& wire : page.Wires)
      wires += wire.IsBus ? 0 : 1;
    // Not const, because operator[] adds a zero for an item the dump lacks, which then equals the
    // size of an empty list. "unknown" is looked up with count(), as that key exists once a line
    // fits no pattern.
    std::map<std::string, std::size_t> counts = ItemCounts(dump);
    EXPECT_EQ(counts["sections"], 1u);
    EXPECT_EQ(counts["part table value"], 1u);
    EXPECT_EQ(counts["part"], model.Parts.size());
    EXPECT_EQ(counts["port"], model.Ports.size());
    EXPECT_EQ(counts["symbol extras last record"], 1u);
    EXPECT_EQ(counts["symbol extras record"], model.ExtraRecords.size());
    EXPECT_EQ(counts["symbol extras line"], model.SymbolExtras.size());
    EXPECT_EQ(counts["used model"], model.UsedModels.size());
    EXPECT_EQ(counts["block value"], model.BlockValues.size());
    EXPECT_EQ(counts["block text"], model.BlockTexts.size());
    EXPECT_EQ(counts["saved symbol"], 1u);
    EXPECT_EQ(counts["schematic header"], 1u);
    EXPECT_EQ(counts["component"], page.Components.size());
    EXPECT_EQ(counts["component text"], texts);
    EXPECT_EQ(counts["wire"], wires);
    EXPECT_EQ(counts["bus"], page.Wires.size() - wires);
    EXPECT_EQ(counts["symbol"], page.SymbolLines.size());
    EXPECT_EQ(counts.count("unknown"), 0u) << dump;
  }
}

TEST(ModelDumpTest, TextsAreDecodedAndQuotedOnOneLine) {
  // Byte E4 is an a-umlaut in the single-byte input and must come out as the UTF-8 pair C3 A4. The
  // two bytes given to ExtraRecord are expected as a row of 16, filled up with zeros.
  const std::string bytes = ModelFileBuilder()
                                .Part("G\xe4te", 102, {1, 2}, {0.5}, {true, false})
                                .Port("A\"B", 11, 7)
                                .ExtraRecord("\x01\x02")
                                .UsedModel("Top")
                                .BlockText("tab\there")
                                .Schematic("5,-1,-1")
                                .Bytes();
  const std::string dump = Dump(ReadModelRecord(bytes, "m.mod"));
  EXPECT_NE(
      dump.find("part 0 \"G\xc3\xa4te\": kind 102 \"AND \" pins [1 2] reals [0.5] flags [1 0]\n"),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find("port 0 \"A\\\"B\": kind 11 value 7\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("symbol extras record 0: 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"),
            std::string::npos)
      << dump;
  // The dump holds a single backslash here: the tab is spelled as the four characters \x09.
  EXPECT_NE(dump.find("block text 0: \"tab\\x09here\"\n"), std::string::npos) << dump;
  // The bare word none stays distinct from a symbol of that name, which would stand in quotes.
  EXPECT_NE(dump.find("saved symbol: none\n"), std::string::npos) << dump;
}

TEST(ModelDumpTest, SchematicThatDoesNotReadIsDumpedAsItsLines) {
  const std::string bytes = ModelFileBuilder().Schematic("5,0,-1").Schematic("x;").Bytes();
  const std::string dump = Dump(ReadModelRecord(bytes, "m.mod"));
  EXPECT_NE(dump.find("schematic error: "), std::string::npos) << dump;
  EXPECT_NE(dump.find("schematic line 1: \"x;\"\n"), std::string::npos) << dump;
}

TEST(LibraryDumpTest, PackingOrderDoesNotChangeTheDump) {
  const LibraryImage& demo = DemoLibrary();
  std::vector<LibraryEntry> files;
  // Inserting at the front reverses the packing order while names and contents stay the same.
  for (const LibraryChunk& chunk : demo.Files)
    files.insert(files.begin(), {chunk.Name, std::string(demo.Content(chunk))});
  const LibraryImage reversed = ReadLibraryBytes(WriteLibraryBytes(demo.SettingsLines, files), "r");
  std::ostringstream a, b;
  DumpLibrary(a, demo, "demo");
  // The labels differ, so equal texts also show that the label stays out of the dump.
  DumpLibrary(b, reversed, "reversed");
  EXPECT_EQ(a.str(), b.str());
  // Each model line names its file, so a line diff shows which model changed.
  EXPECT_NE(a.str().find("\nDFF.mod: component "), std::string::npos);
  EXPECT_NE(a.str().find("\ntree:   \"DFF.mod\"\n"), std::string::npos);
  EXPECT_NE(a.str().find("setting 3 Zoom: \"10\"\n"), std::string::npos);
}

}  // namespace
}  // namespace kalvaro
