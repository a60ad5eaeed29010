/*
 * Checks what the diff and dump commands print and how they exit, run in process on a demo
 * library. ChangeRows pairs one edit of the library with the lines it should cause; the
 * parameterised test packs the library before and after the edit and holds those lines against the
 * text and JSON of library diff, then of model diff. JsonAsLines turns the JSON into text lines,
 * so one expected list serves both forms. The single tests after it cover equal libraries, exit
 * codes and models that do not read.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "demo_copy.h"
#include "model/files/atomic_file_writer.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::DemoCopy;
using Lines = std::vector<std::string>;

CliResult RunCommand(const Lines& arguments) {
  return testing::RunWithInput(arguments, "");
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// A difference read back from JSON and written as the text output writes it. Connections
// (nets and their pins) read in words: names unquoted, a lost or gained pin ends the sentence.
std::string LineOf(const QJsonObject& d) {
  // A key that is absent reads as an empty string, so a missing Old and an empty one are treated
  // alike; where a key's presence matters, contains is asked instead.
  const std::string item = d["Item"].toString().toStdString(),
                    change = d["Change"].toString().toStdString(),
                    old = d["Old"].toString().toStdString(),
                    now = d["New"].toString().toStdString();
  // With Name U2 pin A, New U1 pin A and Old U1 pin Y this gives: U2 pin A now joins U1 pin A, was
  // U1 pin Y. A side without a partner reads nothing.
  if (item == "pin")
    return d["Name"].toString().toStdString() + " now joins " + (now.empty() ? "nothing" : now) +
           ", was " + (old.empty() ? "nothing" : old);
  const bool net = item == "net" || item == "bus net";
  std::string line = item;
  if (d.contains("Name"))
    line += net ? " " + d["Name"].toString().toStdString()
                : " \"" + d["Name"].toString().toStdString() + "\"";
  if (d.contains("Index")) line += " " + std::to_string(d["Index"].toInt());
  line += " " + change;
  if (d.contains("Field")) line += " " + d["Field"].toString().toStdString();
  const bool sentence = change == "lost" || change == "gained";
  // Old and New bring their own quotes, as in "1" -> "LEVEL". With just one of them filled, old +
  // now is that one, set off by a blank after lost or gained and by a colon otherwise; with
  // neither, the line ends here.
  if (!old.empty() && !now.empty())
    line += ": " + old + " -> " + now;
  else if (!old.empty() || !now.empty())
    line += (sentence ? " " : ": ") + old + now;
  return line;
}

// The JSON output as the lines of the text output: nested differences indented.
Lines JsonAsLines(const std::string& json) {
  // A parse error is recorded but does not stop the function: the document is then empty and so is
  // the list, and a caller that expects no lines still fails through this check.
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json;
  Lines lines;
  for (const QJsonValue& value : document.object()["Differences"].toArray()) {
    lines.push_back(LineOf(value.toObject()));
    for (const QJsonValue& inside : value.toObject()["Differences"].toArray())
      lines.push_back("  " + LineOf(inside.toObject()));
  }
  return lines;
}

// Edits of the schematic of one model of the copy.
void EditComponent(DemoCopy& copy, const std::string& model, const std::string& name,
                   const std::function<void(std::vector<std::string>& fields)>& edit) {
  ModelRecord record = copy.Model(model);
  // The reference points into record, so writing to it changes what SetModel stores below.
  // ComponentLine's result indexes SchematicLines with the header counted in.
  std::string& line = record.SchematicLines[testing::ComponentLine(record, name)];
  std::vector<std::string> fields = testing::RecordFields(line);
  edit(fields);
  line = testing::JoinRecordFields(fields);
  copy.SetModel(model, record);
}

void EditField(std::string& text, std::size_t k, const std::string& value) {
  std::vector<std::string> fields = testing::CommaFields(text);
  fields.at(k) = value;
  text = testing::JoinCommaFields(fields);
}

void EditHeaderCount(ModelRecord& record, std::size_t field, int change) {
  std::vector<std::string> fields = testing::CommaFields(record.SchematicLines[0]);
  fields.at(field) = std::to_string(std::stoi(fields.at(field)) + change);
  record.SchematicLines[0] = testing::JoinCommaFields(fields);
}

// When model is set, expected must start with the file's own line and hold the model's differences
// after it, each indented by two blanks, because the test derives model diff's lines from them.
struct ChangeRow {
  const char* name;
  std::function<void(DemoCopy&)> edit;
  Lines expected;               // library diff lines
  const char* model = nullptr;  // the model changed: model diff gives the indented lines
};

const std::vector<ChangeRow>& ChangeRows() {
  static const std::vector<ChangeRow> rows = {
      {"model added",
       [](DemoCopy& c) {
         // The new file is a copy of Mux2.mod, hence its 2483 bytes. The place of its entry in the
         // tree decides the group reported.
         c.Files.push_back({"Mux3.mod", c.Content("Mux2.mod")});
         auto tree = c.Tree();
         tree.insert(tree.begin() + 11, {2, "Mux3.mod"});
         c.SetTree(tree);
       },
       {"file \"Mux3.mod\" added: 2483 bytes",
        "tree entry \"Mux3.mod\" added: \"Gates/Combinational\""}},
      {"model removed",
       [](DemoCopy& c) {
         c.Remove("PulseGen.mod");
         auto tree = c.Tree();
         tree.pop_back();
         c.SetTree(tree);
       },
       {"file \"PulseGen.mod\" removed: 3299 bytes",
        "tree entry \"PulseGen.mod\" removed: \"Gates/Timing\""}},
      {"model renamed, file and tree entry",
       [](DemoCopy& c) {
         // The same content under a new name, with the tree entry renamed to match, has to come
         // out as one rename, not as a removal and an addition.
         c.Files.push_back({"Pulses.mod", c.Content("PulseGen.mod")});
         c.Remove("PulseGen.mod");
         auto tree = c.Tree();
         tree.back().Text = "Pulses.mod";
         c.SetTree(tree);
       },
       {"file \"PulseGen.mod\" renamed: \"PulseGen.mod\" -> \"Pulses.mod\""}},
      {"group renamed in the tree",
       [](DemoCopy& c) {
         auto tree = c.Tree();
         tree[6].Text = "Flip flops";
         c.SetTree(tree);
       },
       {"tree group \"Flip-flops\" renamed: \"Flip-flops\" -> \"Flip flops\""}},
      {"model moved to another group",
       [](DemoCopy& c) {
         auto tree = c.Tree();
         // A copy, because erase shifts the lines after it. Index 4 lies before the erased 7, so
         // it still names the same place afterwards.
         const TreeLine dff = tree[7];
         tree.erase(tree.begin() + 7);
         tree.insert(tree.begin() + 4, dff);
         c.SetTree(tree);
       },
       {"tree entry \"DFF.mod\" moved: \"Flip-flops\" -> \"Counters\""}},
      {"part pin changed",
       [](DemoCopy& c) {
         ModelRecord m = c.Model("Mux2.mod");
         m.Parts[1].PinValues[2] = 9;
         c.SetModel("Mux2.mod", m);
       },
       {"file \"Mux2.mod\" changed", "  part \"U2\" changed pins: [1 4 5] -> [1 4 9]"},
       "Mux2.mod"},
      {"port added",
       [](DemoCopy& c) {
         ModelRecord m = c.Model("Mux2.mod");
         m.Ports.push_back({11, "EN", 0});
         c.SetModel("Mux2.mod", m);
       },
       {"file \"Mux2.mod\" changed", "  port \"EN\" added: kind 11 value 0"},
       "Mux2.mod"},
      {"used model removed",
       [](DemoCopy& c) {
         ModelRecord m = c.Model("Top.mod");
         // Only the list entry goes; the schematic lines stay as they are, so no component or net
         // is reported.
         std::erase(m.UsedModels, "FullAdder");
         c.SetModel("Top.mod", m);
       },
       {"file \"Top.mod\" changed", "  used model \"FullAdder\" removed"},
       "Top.mod"},
      {"component moved",
       [](DemoCopy& c) {
         EditComponent(c, "Top.mod", "U2", [](auto& f) {
           // The left x and the corner's x both grow by 10, so the box stays 60 wide. A failed
           // ASSERT leaves only this lambda: the fields stay unedited and the test goes on with
           // the failure recorded.
           ASSERT_EQ(f[2], "160,70,110,220");  // x, y, then the corner's y and x
           f[2] = "170,70,110,230";
         });
       },
       // Its inputs leave their wires; its output still lies on its wire, further along.
       {"file \"Top.mod\" changed", "  component \"U2\" moved: (160, 70) -> (170, 70)",
        "  net removed: U1.Y, U2.A", "  net removed: RUN.Y, U2.B"},
       "Top.mod"},
      {"component turned",
       [](DemoCopy& c) { EditComponent(c, "Top.mod", "U1", [](auto& f) { f[3] = "1,0,0"; }); },
       // Mirrored, the buffer's input and output trade places.
       {"file \"Top.mod\" changed", "  component \"U1\" turned: upright -> mirror X",
        "  net CLK lost pin U1.A", "  net CLK gained pin U1.Y",
        "  U2 pin A now joins U1 pin A, was U1 pin Y"},
       "Top.mod"},
      {"component renamed",
       [](DemoCopy& c) {
         EditComponent(c, "Top.mod", "U2", [](auto& f) { EditField(f[4], 2, "U9"); });
       },
       {"file \"Top.mod\" changed", "  component \"U9\" renamed: \"U2\" -> \"U9\""},
       "Top.mod"},
      {"component deleted",
       [](DemoCopy& c) {
         ModelRecord m = c.Model("Top.mod");
         m.SchematicLines.erase(m.SchematicLines.begin() +
                                static_cast<std::ptrdiff_t>(testing::ComponentLine(m, "U1")));
         EditHeaderCount(m, 1, -1);
         c.SetModel("Top.mod", m);
       },
       // A port and one pin left on a wire join nothing: both nets of the buffer are gone.
       {"file \"Top.mod\" changed", "  component \"U1\" removed: \"BUF\" kind 187 at (80, 70)",
        "  net CLK removed: CLK.P, U1.A", "  net removed: U1.Y, U2.A"},
       "Top.mod"},
      {"value text changed",
       [](DemoCopy& c) {
         EditComponent(c, "Top.mod", "U2", [](auto& f) { EditField(f[4], 6, "LEVEL"); });
       },
       {"file \"Top.mod\" changed", "  value text \"U2\" 1 changed text: \"1\" -> \"LEVEL\""},
       "Top.mod"},
      {"wire split in two",
       [](DemoCopy& c) {
         ModelRecord m = c.Model("Top.mod");
         const std::size_t wire = 1 + 43 + 1;  // after the header and the 43 components
         ASSERT_EQ(m.SchematicLines[wire], "1;1;130,80;160,80;");
         // The wire from 130 to 160 becomes one from 130 to 145 and one from 160 to 145. Together
         // they cover the same stretch, so no wire or net differs and only the file's size is
         // reported.
         m.SchematicLines[wire] = "1;1;130,80;145,80;";
         m.SchematicLines.insert(m.SchematicLines.begin() + wire + 1, "1;1;160,80;145,80;");
         EditHeaderCount(m, 2, 1);
         c.SetModel("Top.mod", m);
       },
       {"file \"Top.mod\" changed bytes: 10273 bytes -> 10293 bytes"},
       "Top.mod"},
      // The wire from the second Q0 label moves from the full adder's input A down to its B,
      // where the wire from DIP1's B ends: Q0 takes that net in.
      {"wire moved to another pin",
       [](DemoCopy& c) {
         ModelRecord m = c.Model("Top.mod");
         std::string& wire = m.SchematicLines[1 + 43 + 12];
         ASSERT_EQ(wire, "1;1;215,200;240,200;");
         // The part from 215 to 225 at height 200 stays, so the stretch reported as removed begins
         // at 225. From there the wire runs down to 210 and across to 240; the first number goes
         // from 1 to 3 along with the number of stretches.
         wire = "3;1;215,200;225,200;225,210;240,210;";
         c.SetModel("Top.mod", m);
       },
       {"file \"Top.mod\" changed", "  wire removed: (225, 200)-(240, 200)",
        "  wire added: (225, 200)-(225, 210)", "  net removed: FA1.B, DIP1.B",
        "  net Q0 lost pin FA1.A", "  net Q0 gained pin FA1.B", "  net Q0 gained pin DIP1.B"},
       "Top.mod"},
      {"view setting changed",
       [](DemoCopy& c) { c.Settings[2] = "15"; },
       {"setting \"Zoom\" changed: \"10\" -> \"15\""}},
  };
  return rows;
}

class CompareChangeTest : public ::testing::TestWithParam<ChangeRow> {
 protected:
  TempFolder folder_;
};

TEST_P(CompareChangeTest, ReportsExactlyThatChange) {
  const ChangeRow& row = GetParam();
  DemoCopy copy;
  // The untouched copy has to be written before the edit, since both libraries come from the same
  // object.
  copy.WriteTo(folder_ / "old.mtr");
  row.edit(copy);
  copy.WriteTo(folder_ / "new.mtr");
  const std::string oldPath = (folder_ / "old.mtr").string(),
                    newPath = (folder_ / "new.mtr").string();

  // With --exit-code a difference exits with 3; the JSON run below leaves the option out and exits
  // with 0 for the same difference.
  const CliResult text = RunCommand({"library", "diff", oldPath, newPath, "--exit-code"});
  EXPECT_EQ(text.Code, 3) << text.Err;
  EXPECT_EQ(SplitLines(text.Out), row.expected);
  const CliResult json = RunCommand({"library", "diff", oldPath, newPath, "--json"});
  EXPECT_EQ(json.Code, 0) << json.Err;
  EXPECT_EQ(JsonAsLines(json.Out), row.expected);
  if (row.model == nullptr) return;

  ASSERT_EQ(RunCommand({"library", "unpack", oldPath, (folder_ / "old").string()}).Code, 0);
  ASSERT_EQ(RunCommand({"library", "unpack", newPath, (folder_ / "new").string()}).Code, 0);
  const std::string oldModel = (folder_ / "old" / row.model).string();
  const std::string newModel = (folder_ / "new" / row.model).string();
  Lines inside;
  // Entry 0 is the file's line, which model diff does not print; substr drops the two blanks of
  // the indent.
  for (std::size_t i = 1; i < row.expected.size(); ++i)
    inside.push_back(row.expected[i].substr(2));
  const CliResult model = RunCommand({"model", "diff", oldModel, newModel, "--exit-code"});
  // For the split wire inside is empty: the bytes differ, yet model diff has no line to print and
  // exits with 0.
  EXPECT_EQ(model.Code, inside.empty() ? 0 : 3) << model.Err;
  EXPECT_EQ(SplitLines(model.Out), inside);
  const CliResult modelJson = RunCommand({"model", "diff", oldModel, newModel, "--json"});
  EXPECT_EQ(JsonAsLines(modelJson.Out), inside);
}

INSTANTIATE_TEST_SUITE_P(SingleChanges, CompareChangeTest, ::testing::ValuesIn(ChangeRows()),
                         [](const auto& info) {
                           // gtest takes letters, digits and underscores in these names, so
                           // component moved becomes component_moved; row names must still differ
                           // after that. The cast is needed because isalnum is undefined for a
                           // negative char.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(CompareTest, SameLibraryInAnyPackingOrderReportsNothing) {
  TempFolder folder;
  DemoCopy copy;
  copy.WriteTo(folder / "a.mtr");
  // The same files packed in the opposite order; the loop compares a.mtr first with itself and
  // then with this one.
  std::reverse(copy.Files.begin(), copy.Files.end());
  copy.WriteTo(folder / "b.mtr");
  for (const char* other : {"a.mtr", "b.mtr"}) {
    SCOPED_TRACE(other);
    const CliResult text = RunCommand(
        {"library", "diff", (folder / "a.mtr").string(), (folder / other).string(), "--exit-code"});
    EXPECT_EQ(text.Code, 0) << text.Err;
    EXPECT_EQ(text.Out, "");
    const CliResult json = RunCommand(
        {"library", "diff", (folder / "a.mtr").string(), (folder / other).string(), "--json"});
    EXPECT_EQ(json.Code, 0) << json.Err;
    EXPECT_EQ(JsonAsLines(json.Out), Lines{});
  }
  const CliResult dumpA = RunCommand({"library", "dump", (folder / "a.mtr").string()});
  const CliResult dumpB = RunCommand({"library", "dump", (folder / "b.mtr").string()});
  EXPECT_EQ(dumpA.Code, 0);
  EXPECT_EQ(dumpA.Out, dumpB.Out);
}

TEST(CompareTest, BadInputAndWrongUseKeepTheirExitCodes) {
  TempFolder folder;
  DemoCopy().WriteTo(folder / "a.mtr");
  const std::string a = (folder / "a.mtr").string(), missing = (folder / "none.mtr").string();
  // A file that cannot be read exits with 1 even under --exit-code, and the message names its
  // path.
  const CliResult unreadable = RunCommand({"library", "diff", a, missing, "--exit-code"});
  EXPECT_EQ(unreadable.Code, 1);
  EXPECT_NE(unreadable.Err.find(missing), std::string::npos) << unreadable.Err;
  // Wrong use exits with 2: here the second library is missing, and below --exit is not taken as
  // short for --exit-code.
  EXPECT_EQ(RunCommand({"library", "diff", a}).Code, 2);
  EXPECT_EQ(RunCommand({"model", "diff", a, a, "--exit"}).Code, 2);
  const CliResult notModel = RunCommand({"model", "diff", a, a});
  EXPECT_EQ(notModel.Code, 1);
  EXPECT_NE(notModel.Err.find(a), std::string::npos) << notModel.Err;
}

// The same page fault in both versions: no line differs, and still the user learns that the
// pages were not compared as pages.
TEST(CompareTest, AModelWhosePageDoesNotReadIsNamedWithExitOne) {
  TempFolder folder;
  DemoCopy copy;
  ModelRecord model = copy.Model("Mux2.mod");
  model.SchematicLines[0] = "not a header";
  const std::string path = (folder / "Mux2.mod").string();
  WriteFileAtomically(folder / "Mux2.mod", testing::ModelBytes(model));
  // A file compared with itself has no difference, so exit code 1 can come only from the page that
  // did not read.
  const CliResult result = RunCommand({"model", "diff", path, path});
  EXPECT_EQ(result.Code, 1);
  EXPECT_EQ(result.Out, "");
  EXPECT_NE(result.Err.find("kalvaro-cli: " + path), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find("; its schematic was compared line by line\n"), std::string::npos)
      << result.Err;
}

TEST(CompareTest, ChangedModelThatDoesNotReadIsComparedByItsBytes) {
  TempFolder folder;
  DemoCopy copy;
  copy.WriteTo(folder / "old.mtr");
  copy.Content("Mux2.mod").resize(60);  // the header and a few bytes of the part table
  copy.WriteTo(folder / "new.mtr");
  const CliResult result = RunCommand({"library", "diff", (folder / "old.mtr").string(),
                                       (folder / "new.mtr").string(), "--exit-code"});
  // Failing to read one side outweighs --exit-code: the difference is still printed, but the code
  // is 1 and not 3.
  EXPECT_EQ(result.Code, 1);
  EXPECT_EQ(result.Out, "file \"Mux2.mod\" changed bytes: 2483 bytes -> 60 bytes\n");
  EXPECT_NE(result.Err.find("new.mtr: Mux2.mod"), std::string::npos) << result.Err;
}

TEST(CompareTest, ModelDumpPrintsTheModelAndRefusesADamagedOne) {
  TempFolder folder;
  DemoCopy copy;
  copy.WriteTo(folder / "demo.mtr");
  ASSERT_EQ(
      RunCommand({"library", "unpack", (folder / "demo.mtr").string(), (folder / "u").string()})
          .Code,
      0);
  const CliResult dump = RunCommand({"model", "dump", (folder / "u" / "Top.mod").string()});
  EXPECT_EQ(dump.Code, 0) << dump.Err;
  // The record keeps the corner as y before x, 110,220, and the dump prints it as (220, 110).
  EXPECT_NE(dump.Out.find(
                "\ncomponent 11 \"U2\": kind 102 symbol 8 \"AND2\" at (160, 70) corner (220, 110) "
                "upright\n"),
            std::string::npos)
      << dump.Out;
  std::filesystem::resize_file(folder / "u" / "Top.mod", 100);
  const CliResult damaged = RunCommand({"model", "dump", (folder / "u" / "Top.mod").string()});
  EXPECT_EQ(damaged.Code, 1);
  // A damaged model must not leave half a dump on the standard output.
  EXPECT_EQ(damaged.Out, "");
  EXPECT_NE(damaged.Err.find("Top.mod"), std::string::npos) << damaged.Err;
}

}  // namespace
}  // namespace kalvaro::cli
