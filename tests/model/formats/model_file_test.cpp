/*
 * Checks the model file reader on files that are built in memory, written byte by byte, damaged on
 * purpose or read from disk. A file starts with seven 8-byte section sizes, and the sections
 * follow in order: part table, port table, symbol extras, used models, block texts, saved symbol
 * and schematic text. Loading checks the sizes and the counts of the first three sections. Parts,
 * ports, the saved symbol and the schematic lines are then read on request, while used models,
 * symbol extras and block texts need their own Load call first. Errors are compared by source,
 * place and problem.
 */
#include "model/formats/model_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/text/errors.h"
#include "support/model_file_builder.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::TempFile;
using namespace std::string_literals;

constexpr const char* kName = "adder.mod";
constexpr std::int32_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();

::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
  // Returning a result object instead of a bool lets a failed check print both texts.
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << '"' << text << "\" does not hold \"" << part << '"';
}

// Loading under kName is what lets the error tests expect that name as the error's source.
ModelFile Load(const ModelFileBuilder& builder) {
  ModelFile model;
  model.LoadModelBytes(builder.Bytes(), kName);
  return model;
}

// Fills every section, so a test can damage one thing and leave the rest good. Other tests rely on
// its counts: 2 parts, 3 ports, 1 extra record, 2 used models, 2 value triples and 4 schematic
// lines. "EN" is given no value and must read back as 0.
ModelFileBuilder FullModel() {
  return ModelFileBuilder()
      .Part("U1", 1, {3, 5, -7}, {1.5, -0.25}, {true, false, true})
      .Part("DELAY", 7, {}, {2e-9})
      .PartTableValue(0x12345678)
      .Port("A0", 11, -3)
      .Port("S", 10, 42)
      .Port("EN", 12)
      .ExtraRecord("\r\n\r\n")  // line ends inside a record must not split the text
      .SymbolExtrasText(2, 40, 10, "1,2,3;4,5,6")
      .UsedModel("adder")
      .UsedModel("half_adder")
      .BlockValue(1, 2, 3)
      .BlockValue(-1, 0, kMaxInt32)
      .BlockText("ADDER")
      .BlockText("4 bit")
      .SavedSymbol("ADDER,1,60,40;1,0,0;0,0,60,40")
      .Schematic("5,0,0,0,1")
      .Schematic("0,U1,10,10")
      .Schematic("1,0,0,10,0")
      .Schematic("G,1,20,20;1,0,0;0,0,20,20");
}

// Written byte by byte, so that a fault shared by the builder and the reader still shows.
TEST(ModelFileFormat, ReadsHandWrittenLittleEndianFile) {
  // The table has an 8-byte header and then 33 bytes for each part: 21 for the name, 8 for the
  // offset and 4 single bytes. With one part the values therefore begin at 8 + 33 = 41. The counts
  // 1, 1 and 2 say how to cut them: one 4-byte pin value, one 8-byte real and two flag bytes, in
  // that order.
  const std::string part = "\x00\x00\x00\x00"s +                  // last part index 0
                           "\xFE\xFF\xFF\xFF"s +                  // carried value -2
                           "\x02U7"s + std::string(18, '\0') +    // name
                           "\x29\x00\x00\x00\x00\x00\x00\x00"s +  // data offset 41
                           "\x81\x01\x01\x02"s +                  // kind, P, R, F
                           "\x04\x03\x02\x01"s +                  // pin 0x01020304
                           "\x00\x00\x00\x00\x00\x00\xF0\x3F"s +  // 1.0
                           "\x00\x05"s;                           // flags
  // The name field is one length byte and 20 more, however short the name is, so 19 zero bytes
  // follow "Q". Then come the kind, 0A or 10, and the value FFFFFF80, which is -128.
  const std::string port =
      "\x00\x00\x00\x00\x01Q"s + std::string(19, '\0') + "\x0A\x80\xFF\xFF\xFF";
  std::string bytes;
  // The sizes are 55, 30, 0, 3, 0, 0 and 1. Each fits into the lowest of its 8 bytes, so the other
  // seven are zero; a size above 255 would be cut by the cast below.
  for (std::size_t size : {part.size(), port.size(), std::size_t{0}, std::size_t{3}, std::size_t{0},
                           std::size_t{0}, std::size_t{1}}) {
    bytes += static_cast<char>(size);
    bytes += std::string(7, '\0');
  }
  bytes += part + port + "m\r\n" + "h";

  ModelFile model;
  model.LoadModelBytes(bytes, kName);
  Part read;
  model.ReadPart(0, read);
  Port readPort;
  model.ReadPort(0, readPort);
  model.LoadUsedModels();
  model.LoadBlockTexts();

  EXPECT_EQ(model.PartTableValue(), -2);
  EXPECT_EQ(read.Name, "U7");
  EXPECT_EQ(read.DataOffset, 41);
  // The kind is an unsigned byte: 0x81 must come back as 129, not as a negative number.
  EXPECT_EQ(read.Kind, 0x81);
  EXPECT_EQ(read.PinValues, std::vector<std::int32_t>{0x01020304});
  EXPECT_EQ(read.Reals, std::vector<double>{1.0});
  EXPECT_EQ(read.Flags, (std::vector<bool>{false, true}));
  EXPECT_EQ(readPort.Name, "Q");
  EXPECT_EQ(readPort.Kind, 10);
  EXPECT_EQ(readPort.Value, -128);
  // Empty sections 3, 5 and 6 hold nothing and move nothing after them.
  EXPECT_EQ(model.LastExtra(), -1);
  EXPECT_EQ(model.LastBlockValue(), -1);
  EXPECT_EQ(model.UsedModels(), std::vector<std::string>{"m"});
  EXPECT_EQ(model.SchematicLines(), std::vector<std::string>{"h"});
}

class ModelFileTest : public ::testing::Test {
 protected:
  // builder_ must be declared before model_: members are initialised in that order, and model_ is
  // loaded from it. GoogleTest makes a new fixture for each test, so a test may change both.
  ModelFileBuilder builder_ = FullModel();
  ModelFile model_ = Load(builder_);
};

TEST_F(ModelFileTest, ReadsEveryPartWithItsValues) {
  ASSERT_EQ(model_.NumberOfParts(), 2);
  EXPECT_EQ(model_.PartTableValue(), 0x12345678);
  Part first;
  Part second;
  model_.ReadPart(0, first);
  model_.ReadPart(1, second);

  EXPECT_EQ(first.Name, "U1");
  EXPECT_EQ(first.Kind, 1);
  EXPECT_EQ(first.PinValues, (std::vector<std::int32_t>{3, 5, -7}));
  EXPECT_EQ(first.Reals, (std::vector<double>{1.5, -0.25}));
  EXPECT_EQ(first.Flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(second.Name, "DELAY");
  EXPECT_EQ(second.Kind, 7);
  EXPECT_EQ(second.PinCount, 0);
  EXPECT_EQ(second.Reals, std::vector<double>{2e-9});
  // The second part's values follow the first part's without a gap: 3 pin values of 4 bytes, 2
  // reals of 8 and 3 flags of 1 take 31 bytes.
  EXPECT_EQ(second.DataOffset, first.DataOffset + 3 * 4 + 2 * 8 + 3);
}

TEST_F(ModelFileTest, ReadsEveryPort) {
  ASSERT_EQ(model_.LastPort(), 2);
  std::vector<std::tuple<int, std::string, std::int32_t>> ports;
  for (std::int32_t i = 0; i <= model_.LastPort(); ++i) {
    Port port;
    model_.ReadPort(i, port);
    ports.emplace_back(port.Kind, port.Name, port.Value);
  }
  EXPECT_EQ(ports, (std::vector<std::tuple<int, std::string, std::int32_t>>{
                       {11, "A0", -3}, {10, "S", 42}, {12, "EN", 0}}));
}

TEST_F(ModelFileTest, LoadsTextSections) {
  model_.LoadUsedModels();
  model_.LoadSymbolExtras();
  model_.LoadBlockTexts();

  EXPECT_EQ(model_.UsedModels(), (std::vector<std::string>{"adder", "half_adder"}));
  EXPECT_EQ(model_.LastExtra(), 0);
  // The three numbers come back as lines of their own before the symbol text. The one extra record
  // lies ahead of them and must be passed over as bytes, or the line ends inside it would add
  // lines here.
  EXPECT_EQ(model_.SymbolExtras(), (std::vector<std::string>{"2", "40", "10", "1,2,3;4,5,6"}));
  EXPECT_EQ(model_.LastBlockValue(), 1);
  EXPECT_EQ(model_.BlockValues(),
            (std::vector<std::array<std::int32_t, 3>>{{1, 2, 3}, {-1, 0, kMaxInt32}}));
  EXPECT_EQ(model_.BlockTexts(), (std::vector<std::string>{"ADDER", "4 bit"}));
  EXPECT_EQ(model_.GetSavedSymbol(), "ADDER,1,60,40;1,0,0;0,0,60,40");
  EXPECT_EQ(model_.SchematicLines().size(), 4u);
  EXPECT_EQ(model_.SchematicLines()[3], "G,1,20,20;1,0,0;0,0,20,20");
}

TEST_F(ModelFileTest, LoadsFileIntoTheSameSections) {
  // Bytes after section 7 are no error, since the sizes alone say where a section ends.
  const TempFile file = builder_.Trailing("ignored after section 7").WriteTemp();
  ModelFile fromFile;
  fromFile.LoadModelFile(file.Name());

  EXPECT_EQ(fromFile.FileName(), file.Name());
  for (int k = 1; k <= ModelFile::kSectionCount; ++k) {
    EXPECT_EQ(fromFile.Section(k), builder_.SectionBytes(k)) << "section " << k;
  }
}

TEST_F(ModelFileTest, TheUsedModelsReadStopsAtTheList) {
  const std::string bytes = builder_.Bytes();
  std::size_t furthest = 0;
  // Takes the place of a file: it hands out the first count bytes and notes the largest count
  // asked for. The full size is passed separately, so the section sizes can be checked without
  // fetching the sections.
  const auto start = [&](std::size_t count) {
    furthest = std::max(furthest, count);
    return bytes.substr(0, count);
  };
  model_.LoadUsedModels();
  EXPECT_EQ(ReadUsedModelsOnly(start, bytes.size(), kName), model_.UsedModels());
  // Section 5 begins where the used models list ends, so its offset is the most that may be asked
  // for.
  const std::size_t blockTexts = builder_.SectionOffset(5);
  EXPECT_LE(furthest, blockTexts) << "nothing after the used models list is read";
}

TEST_F(ModelFileTest, NegativePartIndexLeavesPartUnchanged) {
  Part part;
  part.Name = "kept";
  part.PinValues = {9};
  // -1 is the last index of a table without parts. ReadPart takes it as nothing to read, whereas
  // ReadPort(-1) throws.
  model_.ReadPart(-1, part);
  EXPECT_EQ(part.Name, "kept");
  EXPECT_EQ(part.PinValues, std::vector<std::int32_t>{9});
}

TEST_F(ModelFileTest, FailedLoadKeepsTheModel) {
  model_.LoadUsedModels();
  // The file claims last port index 9, so ten records, but holds three. A load has to finish its
  // checks before it replaces anything; otherwise the old name, counts, sections and loaded lists
  // would be lost or mixed with those of the refused file.
  EXPECT_THROW(model_.LoadModelBytes(FullModel().LastPort(9).Bytes(), "other.mod"), FormatError);

  EXPECT_EQ(model_.FileName(), kName);
  EXPECT_EQ(model_.LastPart(), 1);
  EXPECT_EQ(model_.LastPort(), 2);
  EXPECT_EQ(model_.Section(4), builder_.SectionBytes(4));
  EXPECT_EQ(model_.UsedModels().size(), 2u);
}

TEST_F(ModelFileTest, ReloadForgetsEverythingOfTheOldFile) {
  model_.LoadUsedModels();
  model_.LoadBlockTexts();
  model_.LoadSymbolExtras();
  // Asking for the lines before the reload matters: if they were kept from the first file, the
  // check after the reload would show them.
  ASSERT_EQ(model_.SchematicLines().size(), 4u);

  model_.LoadModelBytes(ModelFileBuilder().Schematic("1,-1,-1").Bytes(), "small.mod");

  EXPECT_EQ(model_.SchematicLines(), std::vector<std::string>{"1,-1,-1"});
  EXPECT_EQ(model_.LastPart(), -1);
  EXPECT_EQ(model_.LastBlockValue(), -1);
  EXPECT_TRUE(model_.BlockValues().empty());
  EXPECT_TRUE(model_.UsedModels().empty());
  EXPECT_TRUE(model_.SymbolExtras().empty());
  EXPECT_TRUE(model_.BlockTexts().empty());
}

TEST(ModelFileEdgeCases, ModelWithoutPartsOrPorts) {
  const ModelFile model = Load(ModelFileBuilder().UsedModel("alone"));
  // With no parts and no ports the tables shrink to their headers, 8 and 4 bytes. The last index
  // is then -1, and the number of parts is that index plus one.
  EXPECT_EQ(model.Section(1).size(), 8u);
  EXPECT_EQ(model.LastPart(), -1);
  EXPECT_EQ(model.NumberOfParts(), 0);
  EXPECT_EQ(model.Section(2).size(), 4u);
  EXPECT_EQ(model.LastPort(), -1);
}

TEST(ModelFileEdgeCases, SymbolExtrasWithoutRecordsStartAtOffsetFour) {
  ModelFile model = Load(ModelFileBuilder().SymbolExtrasText(1, 0, 5, "1,0,0;0,0,5,5"));
  model.LoadSymbolExtras();
  EXPECT_EQ(model.LastExtra(), -1);
  EXPECT_EQ(model.SymbolExtras(), (std::vector<std::string>{"1", "0", "5", "1,0,0;0,0,5,5"}));
}

TEST(ModelFileEdgeCases, EmptySectionsLeaveLaterSectionsInPlace) {
  // A section of size 0 is accepted and holds nothing. That differs from one too short for its
  // header: a part table of 4 bytes is refused, as the row PartTableShorterThanHeader shows.
  ModelFile model = Load(ModelFileBuilder()
                             .RawSection(1, "")
                             .RawSection(2, "")
                             .RawSection(3, "")
                             .UsedModel("self")
                             .RawSection(5, "")
                             .Schematic("5,-1,-1"));
  model.LoadUsedModels();
  model.LoadSymbolExtras();
  model.LoadBlockTexts();
  EXPECT_EQ(model.NumberOfParts(), 0);
  EXPECT_EQ(model.LastPort(), -1);
  EXPECT_TRUE(model.SymbolExtras().empty());
  EXPECT_TRUE(model.BlockTexts().empty());
  EXPECT_EQ(model.UsedModels(), std::vector<std::string>{"self"});
  EXPECT_EQ(model.SchematicLines(), std::vector<std::string>{"5,-1,-1"});
}

TEST(ModelFileEdgeCases, PartWithoutValuesEmptiesTheArrays) {
  const ModelFile model = Load(ModelFileBuilder().Part("G", 3));
  Part part;
  // One Part may be used for several reads, so what it held before has to go even when the new
  // part's counts are all 0.
  part.Flags = {true};
  part.PinValues = {1, 2};
  part.Reals = {3.0};
  model.ReadPart(0, part);
  EXPECT_TRUE(part.Flags.empty());
  EXPECT_TRUE(part.PinValues.empty());
  EXPECT_TRUE(part.Reals.empty());
}

TEST(ModelFileEdgeCases, AnyNonZeroFlagByteIsTrue) {
  const ModelFileBuilder builder = ModelFileBuilder().Part("F", 2, {}, {}, {false, true});
  std::string bytes = builder.Bytes();
  bytes.back() = '\x80';  // the last flag is the file's last byte
  ModelFile model;
  model.LoadModelBytes(bytes, kName);
  Part part;
  model.ReadPart(0, part);
  EXPECT_EQ(part.Flags, (std::vector<bool>{false, true}));
}

TEST(ModelFileEdgeCases, TextWithoutLineEndKeepsLastLine) {
  // The last line counts even without a line end, and a final line end opens no further line:
  // "\r\n" is one empty line, not two.
  ModelFile model = Load(ModelFileBuilder().RawSection(4, "self\r\nsub").RawSection(7, "\r\n"));
  model.LoadUsedModels();
  EXPECT_EQ(model.UsedModels(), (std::vector<std::string>{"self", "sub"}));
  EXPECT_EQ(model.SchematicLines(), std::vector<std::string>{""});
}

// The file's texts are Windows-1252; the program reads them as UTF-8.
TEST(ModelFileEdgeCases, TextSectionsAreDecoded) {
  // The literal is split before the letter e because a hex escape takes in every hex digit after
  // it, so "\xDFe" would be read as a single, too large number.
  ModelFile model = Load(ModelFileBuilder()
                             .UsedModel("Z\xE4hler")
                             .BlockText("Gr\xF6\xDF"
                                        "e")
                             .SymbolExtrasText(0, 0, 0, "\xB5")
                             .SavedSymbol("Caf\xE9,1")
                             .Schematic("5,0,0,\x80"));
  model.LoadUsedModels();
  model.LoadBlockTexts();
  model.LoadSymbolExtras();
  EXPECT_EQ(model.UsedModels(), std::vector<std::string>{"Z\xC3\xA4hler"});
  EXPECT_EQ(model.BlockTexts(), std::vector<std::string>{"Gr\xC3\xB6\xC3\x9F"
                                                         "e"});
  EXPECT_EQ(model.SymbolExtras().back(), "\xC2\xB5");
  EXPECT_EQ(model.GetSavedSymbol(), "Caf\xC3\xA9,1");
  EXPECT_EQ(model.SchematicLines(), std::vector<std::string>{"5,0,0,\xE2\x82\xAC"});
  EXPECT_EQ(model.Section(4), "Z\xE4hler\r\n");  // sections stay raw bytes
}

TEST(ModelFileEdgeCases, SavedSymbolIsLineZeroOnly) {
  const ModelFile model = Load(ModelFileBuilder().RawSection(6, "first\r\nsecond"));
  EXPECT_EQ(model.GetSavedSymbol(), "first");
}

// Stored is the raw bytes put into the file, Read the UTF-8 expected back. Part and port names
// follow the same rule, so one row tests both.
struct NameCase {
  const char* Name;
  std::string Stored;
  std::string Read;
};

class ModelFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ModelFileNames, PartAndPortNamesKeepAtMostTwentyCharacters) {
  const ModelFile model =
      Load(ModelFileBuilder().Part(GetParam().Stored, 1).Port(GetParam().Stored, 10));
  Part part;
  Port port;
  model.ReadPart(0, part);
  model.ReadPort(0, port);
  EXPECT_EQ(part.Name, GetParam().Read);
  EXPECT_EQ(port.Name, GetParam().Read);
}

// The limit counts stored bytes, not decoded ones. BeyondAscii stores exactly 20 bytes and comes
// back as 24, as two of its characters take 2 bytes in UTF-8 and the euro sign takes 3; cutting
// after decoding would lose the end. In LongerThanTwenty the length byte is above the room in the
// field, and the name is shortened, not refused.
INSTANTIATE_TEST_SUITE_P(
    Names, ModelFileNames,
    ::testing::Values(NameCase{"LengthZero", "", ""},
                      NameCase{"Twenty", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
                      // the length byte says 26
                      NameCase{"LongerThanTwenty", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                               "ABCDEFGHIJKLMNOPQRST"},
                      // twenty Windows-1252 characters, read as UTF-8
                      NameCase{"BeyondAscii",
                               "\xC4nderung\xB0"
                               "ABCDEFGHIJ\x80",
                               "\xC3\x84nderung\xC2\xB0"
                               "ABCDEFGHIJ\xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A damaged file, what is done with it, and where the error must point.
struct BadInputCase {
  const char* Name;
  // Called again for each read, so the full load and the used models read each get a file built
  // for them.
  std::function<ModelFileBuilder()> Build;
  std::function<void(ModelFile&)> Use;  // empty: the load itself must fail
  std::string Place;
  std::string Problem;
};

class ModelFileBadInput : public ::testing::TestWithParam<BadInputCase> {};

// Finding what a library reaches reads only the beginning of each model: damage that the
// load refuses before it reads the used models list is refused with the same error.
void ExpectUsedModelsReadRefuses(const BadInputCase& row) {
  // The size passed on is that of the damaged bytes. This is why CutInLastSection has to fail here
  // too: section 7 is not needed for the list, but its announced size runs past that total.
  const std::string bytes = row.Build().Bytes();
  const auto start = [&](std::size_t count) { return bytes.substr(0, count); };
  try {
    ReadUsedModelsOnly(start, bytes.size(), kName);
    ADD_FAILURE() << "the used models read did not fail";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), kName);
    EXPECT_TRUE(Holds(error.Place(), row.Place));
    EXPECT_TRUE(Holds(error.Problem(), row.Problem));
  }
}

TEST_P(ModelFileBadInput, GivesFormatErrorNamingFileSectionAndField) {
  const BadInputCase& row = GetParam();
  // Rows without Use are faults that the load itself finds, and the shorter read must find each of
  // them as well. Files of the other rows load without error, so they are not tried there.
  if (!row.Use) ExpectUsedModelsReadRefuses(row);
  ModelFile model;
  try {
    model.LoadModelBytes(row.Build().Bytes(), kName);
    // Reached when the load succeeded. For a row without Use that is the failure, and the test
    // must end here, because calling an empty std::function would throw an exception of another
    // type.
    ASSERT_TRUE(row.Use) << "the load did not fail";
    row.Use(model);
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), kName);
    EXPECT_TRUE(Holds(error.Place(), row.Place));
    EXPECT_TRUE(Holds(error.Problem(), row.Problem));
  }
}

std::size_t PartTableSize() {
  return FullModel().SectionBytes(1).size();
}

// Counts are stored as a last index, so -1 means none and -2 is refused. Index 9 stands for 10
// part headers of 33 bytes, 330 in all, in a table built for two parts. For kMaxInt32 the count is
// 2147483648, which no longer fits a signed 32-bit number, so adding the one has to be done in a
// wider type.
INSTANTIATE_TEST_SUITE_P(
    Load, ModelFileBadInput,
    ::testing::Values(BadInputCase{"ShorterThanHeader",
                                   [] { return FullModel().Truncate(55); },
                                   {},
                                   "header",
                                   "fewer than the 56 bytes"},
                      BadInputCase{
                          "CutInLastSection",
                          [] { return FullModel().Truncate(FullModel().Bytes().size() - 1); },
                          {},
                          "section 7 (schematic text)",
                          "runs past the end of the file"},
                      BadInputCase{"NegativeSize",
                                   [] { return FullModel().SectionSize(3, -1); },
                                   {},
                                   "section 3 (symbol extras)",
                                   "size -1 is negative"},
                      // a sum of sizes that would wrap around 64 bits
                      BadInputCase{"SizesOverflow",
                                   [] {
                                     // Twice the largest 64-bit value plus 3 is 2^64 + 1, which
                                     // wraps around to 1, so a check of the total could let this
                                     // file pass. Checked one after the other, section 2 is the
                                     // first that does not fit and is the one named.
                                     return FullModel()
                                         .SectionSize(2, kMaxInt64)
                                         .SectionSize(3, kMaxInt64)
                                         .SectionSize(4, 3);
                                   },
                                   {},
                                   "section 2 (port table)",
                                   "runs past the end"},
                      BadInputCase{"PartTableShorterThanHeader",
                                   [] { return FullModel().RawSection(1, "\xFF\xFF\xFF\xFF"); },
                                   {},
                                   "section 1 (part table)",
                                   "fewer than the 8 bytes"},
                      BadInputCase{"PortTableShorterThanHeader",
                                   [] { return FullModel().RawSection(2, "\x01"); },
                                   {},
                                   "section 2 (port table)",
                                   "fewer than the 4 bytes"},
                      BadInputCase{"PartCountUnbacked",
                                   [] { return FullModel().LastPart(9); },
                                   {},
                                   "section 1 (part table), last part index",
                                   "10 part headers"},
                      BadInputCase{"PartCountHuge",
                                   [] { return FullModel().LastPart(kMaxInt32); },
                                   {},
                                   "last part index",
                                   "2147483648 part headers"},
                      BadInputCase{"PartCountBelowMinusOne",
                                   [] { return FullModel().LastPart(-2); },
                                   {},
                                   "last part index",
                                   "below -1"},
                      BadInputCase{"PortCountUnbacked",
                                   [] { return FullModel().LastPort(3); },
                                   {},
                                   "section 2 (port table), last port index",
                                   "4 port records"},
                      BadInputCase{"ExtraCountUnbacked",
                                   [] { return FullModel().LastExtra(1000); },
                                   {},
                                   "section 3 (symbol extras), last record index",
                                   "1001 records"}),
    [](const auto& info) { return std::string(info.param.Name); });

// These files load without error: data offsets, the block value count and the saved symbol are not
// checked by the load, so a fault there appears when that piece is read. In SavedSymbolEndedAtOnce
// the section holds two bytes but begins with a NUL, and that counts as no symbol.
INSTANTIATE_TEST_SUITE_P(
    Use, ModelFileBadInput,
    ::testing::Values(
        BadInputCase{"PartIndexPastTable", [] { return FullModel(); },
                     [](ModelFile& m) {
                       Part part;
                       m.ReadPart(2, part);
                     },
                     "section 1 (part table), part 2", "past the last part index 1"},
        BadInputCase{"DataOffsetNegative", [] { return FullModel().PartDataOffset(1, -1); },
                     [](ModelFile& m) {
                       Part part;
                       m.ReadPart(1, part);
                     },
                     "part 1", "data offset -1 lies outside"},
        BadInputCase{"DataOffsetPastSection",
                     [] { return FullModel().PartDataOffset(0, std::int64_t{1} << 40); },
                     [](ModelFile& m) {
                       Part part;
                       m.ReadPart(0, part);
                     },
                     "part 0", "data offset 1099511627776 lies outside"},
        // 3 pins, 2 reals and 3 flags need 31 bytes; only 30 are left
        BadInputCase{"ValuesRunPastSection",
                     [] {
                       // The offset itself lies inside the section, so a check of the offset alone
                       // would let it pass; the length of the values has to be counted in.
                       return FullModel().PartDataOffset(
                           0, static_cast<std::int64_t>(PartTableSize()) - 30);
                     },
                     [](ModelFile& m) {
                       Part part;
                       m.ReadPart(0, part);
                     },
                     "part 0", "too few for 3 pin values, 2 reals and 3 flags"},
        BadInputCase{"PortIndexPastTable", [] { return FullModel(); },
                     [](ModelFile& m) {
                       Port port;
                       m.ReadPort(3, port);
                     },
                     "section 2 (port table), port 3", "last port index 2"},
        BadInputCase{"PortIndexNegative", [] { return FullModel(); },
                     [](ModelFile& m) {
                       Port port;
                       m.ReadPort(-1, port);
                     },
                     "port -1", "outside 0"},
        BadInputCase{"BlockValueCountAbsurd", [] { return FullModel().LastBlockValue(kMaxInt32); },
                     [](ModelFile& m) { m.LoadBlockTexts(); },
                     "section 5 (block texts), last value index", "2147483648 value triples"},
        BadInputCase{"BlockValueCountBelowMinusOne", [] { return FullModel().LastBlockValue(-7); },
                     [](ModelFile& m) { m.LoadBlockTexts(); }, "last value index",
                     "-7 is below -1"},
        BadInputCase{"NoSavedSymbol", [] { return FullModel().RawSection(6, ""); },
                     [](ModelFile& m) { m.GetSavedSymbol(); }, "section 6 (saved symbol)",
                     "the model has no saved symbol"},
        BadInputCase{"SavedSymbolEndedAtOnce", [] { return FullModel().RawSection(6, "\0x"s); },
                     [](ModelFile& m) { m.GetSavedSymbol(); }, "section 6 (saved symbol)",
                     "no saved symbol"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ModelFileBlockTexts, AbsurdCountLeavesNoValues) {
  ModelFile model = Load(FullModel());
  // A good read first leaves two triples in the model, so the checks at the end would notice if
  // the failed call kept old values. The load accepts the absurd count, and LoadBlockTexts is what
  // refuses it.
  model.LoadBlockTexts();
  model.LoadModelBytes(FullModel().LastBlockValue(kMaxInt32).Bytes(), kName);
  EXPECT_THROW(model.LoadBlockTexts(), FormatError);
  EXPECT_EQ(model.LastBlockValue(), -1);
  EXPECT_TRUE(model.BlockValues().empty());
}

// Runs every operation; each may fail only with a FormatError that names the file.
void UseEverything(ModelFile& model) {
  // Each operation is caught by itself, so one refusal does not keep the others from being tried.
  // An exception of another type passes through and fails the test.
  const auto attempt = [](const std::function<void()>& operation) {
    try {
      operation();
    } catch (const FormatError& error) {
      EXPECT_EQ(error.Source(), kName) << error.what();
    }
  };
  for (std::int32_t i = 0; i < model.NumberOfParts(); ++i) {
    attempt([&] {
      Part part;
      model.ReadPart(i, part);
    });
  }
  for (std::int32_t i = 0; i <= model.LastPort(); ++i) {
    attempt([&] {
      Port port;
      model.ReadPort(i, port);
    });
  }
  attempt([&] { model.LoadSymbolExtras(); });
  attempt([&] { model.LoadBlockTexts(); });
  attempt([&] { model.LoadUsedModels(); });
  attempt([&] { model.GetSavedSymbol(); });
  attempt([&] { model.SchematicLines(); });
}

TEST(ModelFileRobustness, FileCutAtEveryPositionFailsCleanly) {
  const std::string bytes = FullModel().Bytes();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ModelFile model;
    // the sizes always announce more than a cut file holds
    EXPECT_THROW(model.LoadModelBytes(bytes.substr(0, length), kName), FormatError)
        << "cut at " << length;
  }
  // Loading the uncut bytes shows that the refusals above came from the cuts and not from the file
  // itself.
  ModelFile whole;
  whole.LoadModelBytes(bytes, kName);
  UseEverything(whole);
}

TEST(ModelFileRobustness, EveryDamagedByteGivesSuccessOrFormatError) {
  const std::string bytes = FullModel().Bytes();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Where a byte already has the value put in, the file stays good, which is one reason success
    // is allowed. In the highest byte of a little-endian number FF makes it negative and 7F makes
    // it huge, so sizes, counts and offsets are tried at both ends of their range.
    for (char damage : {'\xFF', '\x7F', '\x01'}) {
      std::string damaged = bytes;
      damaged[at] = damage;
      ModelFile model;
      try {
        model.LoadModelBytes(damaged, kName);
      } catch (const FormatError& error) {
        EXPECT_EQ(error.Source(), kName);
        // A model whose load failed holds nothing to use, so the next damage is tried.
        continue;
      }
      UseEverything(model);
    }
  }
}

TEST(ModelFileFiles, MissingFileGivesFileErrorNamingPath) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "kalvaro-no-such-model.mod").string();
  ModelFile model;
  try {
    model.LoadModelFile(path);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_TRUE(Holds(error.what(), path));
  }
}

TEST(ModelFileFiles, FolderGivesFileError) {
  ModelFile model;
  // The path exists, but a folder is a fault of the file and not of its format, hence FileError
  // and not FormatError.
  EXPECT_THROW(model.LoadModelFile(std::filesystem::temp_directory_path().string()), FileError);
}

TEST(ModelFileFiles, FileCutShortGivesFormatErrorNamingPath) {
  // 100 bytes leave the 56-byte header whole and 44 bytes of the sections, so the sizes can be
  // read and the fault is that they announce more than is there.
  const TempFile file = FullModel().Truncate(100).WriteTemp();
  ModelFile model;
  try {
    model.LoadModelFile(file.Name());
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), file.Name());
  }
}

}  // namespace
}  // namespace kalvaro
