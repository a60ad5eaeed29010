/*
 * Checks the library format in both directions. A library is a run of chunks, each an 8-byte
 * little-endian signed length and then that many bytes: first the file names, one to a line, then
 * the settings, then one chunk for each name in the same order. Le64, Chunk and Library assemble
 * such bytes without the writer, the reader turns them into an image, and ContentOf flattens that
 * for comparison. Damaged input, and content the format cannot carry, must throw FormatError.
 */
#include "model/formats/library_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/text/errors.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

using kalvaro::testing::TempFile;
using namespace std::string_literals;

constexpr const char* kSource = "demo.mtr";
// Nine lines, as many as the reader needs: eight are refused and lines after the ninth are
// ignored. Each ends in CR LF because the writer ends them so, and the byte comparisons depend on
// it.
const std::string kStartSettings = "15793151\r\n16711680\r\n5\r\n0\r\n1\r\n0\r\n0\r\n1\r\n3\r\n";

// Library bytes put together by hand, so that a fault shared by the writer and the reader
// still shows.
std::string Le64(std::int64_t value) {
  std::string out;
  // Lowest byte first. The shift works on the unsigned value, so a negative length gives its two's
  // complement bytes: -8 becomes F8 and seven times FF.
  for (int i = 0; i < 8; ++i)
    out += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
  return out;
}

std::string Chunk(const std::string& data) {
  return Le64(static_cast<std::int64_t>(data.size())) + data;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The last name gets a line end too: "a.mod" alone gives a length of 7, and an empty list a length
// of 0.
std::string NameChunk(const Files& files) {
  std::string names;
  for (const auto& file : files)
    names += file.first + "\r\n";
  return Chunk(names);
}

// Names go in as given, even with folder parts, repeated or empty, so tests can build libraries
// that the writer would refuse.
std::string Library(const Files& files, const std::string& settings = kStartSettings) {
  std::string out = NameChunk(files) + Chunk(settings);
  for (const auto& file : files)
    out += Chunk(file.second);
  return out;
}

// The bytes are copied into strings of their own, so the result may outlive the image, as it does
// when a temporary image is passed in.
Files ContentOf(const LibraryImage& image) {
  Files files;
  for (const LibraryChunk& chunk : image.Files)
    files.emplace_back(chunk.Name, std::string(image.Content(chunk)));
  return files;
}

std::vector<LibraryEntry> EntriesOf(const LibraryImage& image) {
  std::vector<LibraryEntry> entries;
  for (const LibraryChunk& chunk : image.Files)
    entries.push_back({chunk.Name, std::string(image.Content(chunk))});
  return entries;
}

// The s suffix keeps the bytes after the NUL; without it the first file would end at "model
// bytes". The empty file in the middle shows that a chunk of length 0 still takes its place in the
// order.
const Files kDemoFiles = {{"adder.mod", "model bytes\0\r\n with NUL"s},
                          {"empty.mod", ""},
                          {"ListModel.tre", "Digital\r\n\tadder.mod\r\n"}};

TEST(LibraryFile, ReadsNamesSettingsAndFilesInTheirOwnOrder) {
  const LibraryImage image = ReadLibraryBytes(Library(kDemoFiles), kSource);
  EXPECT_EQ(ContentOf(image), kDemoFiles);  // not sorted: the chunk order holds
  EXPECT_EQ(image.SettingsLines,
            (std::vector<std::string>{"15793151", "16711680", "5", "0", "1", "0", "0", "1", "3"}));
  EXPECT_TRUE(image.SkippedNames.empty());
  EXPECT_TRUE(image.ReplacedNames.empty());
  EXPECT_EQ(image.TrailingBytes, 0u);
}

// This holds because the input already has the writer's form: CR LF after each name and setting,
// nine settings lines and nothing after the last chunk. A library with lone LF line ends would
// read the same but be written differently.
TEST(LibraryFile, ReadThenWriteIsByteIdentical) {
  const std::string bytes = Library(kDemoFiles);
  const LibraryImage image = ReadLibraryBytes(bytes, kSource);
  EXPECT_EQ(WriteLibraryBytes(image.SettingsLines, EntriesOf(image)), bytes);
}

TEST(LibraryFile, EmptyLibraryIsTwoChunks) {
  const std::string bytes =
      WriteLibraryBytes({"15793151", "16711680", "5", "0", "1", "0", "0", "1", "3"}, {});
  EXPECT_EQ(bytes, Le64(0) + Chunk(kStartSettings));
  EXPECT_TRUE(ReadLibraryBytes(bytes, kSource).Files.empty());
}

struct LineEndRow {
  const char* name;
  std::string names;
};

class LibraryNameLines : public ::testing::TestWithParam<LineEndRow> {};

// The three contents differ, so a name lost or added at a line end would pair names with the wrong
// chunks. CR LF must count as one end: taken as two, it would add an empty name that claims a
// chunk.
TEST_P(LibraryNameLines, SplitAtEveryKindOfLineEnd) {
  const std::string bytes =
      Chunk(GetParam().names) + Chunk(kStartSettings) + Chunk("1") + Chunk("22") + Chunk("333");
  const LibraryImage image = ReadLibraryBytes(bytes, kSource);
  EXPECT_EQ(ContentOf(image), (Files{{"a", "1"}, {"b", "22"}, {"c", "333"}}));
}

INSTANTIATE_TEST_SUITE_P(Rows, LibraryNameLines,
                         ::testing::Values(LineEndRow{"CrLf", "a\r\nb\r\nc\r\n"},
                                           LineEndRow{"LoneLf", "a\nb\nc\n"},
                                           LineEndRow{"LoneCr", "a\rb\rc\r"},
                                           LineEndRow{"Mixed", "a\rb\nc\r\n"},
                                           LineEndRow{"NoFinalEnd", "a\r\nb\r\nc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryFile, SettingsLinesAfterTheNinthAreIgnored) {
  // The settings chunk must be left by its stored length, not after the ninth line, or the two
  // extra lines would be taken for the start of the first file chunk.
  const LibraryImage image =
      ReadLibraryBytes(Library(kDemoFiles, kStartSettings + "7\r\nextra\r\n"), kSource);
  EXPECT_EQ(image.SettingsLines.size(), 9u);
  EXPECT_EQ(ContentOf(image), kDemoFiles);
}

struct SkippedRow {
  const char* name;
  std::string fileName;
};

class LibrarySkippedNames : public ::testing::TestWithParam<SkippedRow> {};

// A name that is not plain would write outside the working folder: its chunk is read past and
// the files after it are read as usual.
TEST_P(LibrarySkippedNames, ChunkIsReadPastAndListed) {
  // The refused name stands in the middle on purpose: if its chunk were not read past, "last.mod"
  // would get "evil" instead of "3".
  const Files files = {{"first.mod", "1"}, {GetParam().fileName, "evil"}, {"last.mod", "3"}};
  const LibraryImage image = ReadLibraryBytes(Library(files), kSource);
  EXPECT_EQ(ContentOf(image), (Files{{"first.mod", "1"}, {"last.mod", "3"}}));
  EXPECT_EQ(image.SkippedNames, std::vector<std::string>{GetParam().fileName});
}

// In the Empty row the names chunk has a blank line between two names, and that line still uses up
// a chunk. The Nul row needs its s suffix, or the name would be a plain "x".
INSTANTIATE_TEST_SUITE_P(Rows, LibrarySkippedNames,
                         ::testing::Values(SkippedRow{"ParentFolder", "../x.mod"},
                                           SkippedRow{"Slash", "sub/x.mod"},
                                           SkippedRow{"Backslash", "sub\\x.mod"},
                                           SkippedRow{"AbsolutePosix", "/etc/passwd"},
                                           SkippedRow{"AbsoluteWindows", "C:\\x.mod"},
                                           SkippedRow{"DriveRelative", "c:x.mod"},
                                           SkippedRow{"Dot", "."}, SkippedRow{"DotDot", ".."},
                                           SkippedRow{"Empty", ""}, SkippedRow{"Nul", "x\0.mod"s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryFile, LaterChunkOfTheSameFileWinsWhateverTheLetterCase) {
  // "Adder.mod" and "adder.MOD" are one file once ASCII letters are folded. The later bytes and
  // the later spelling stay, and the earlier spelling goes to ReplacedNames. A name repeated
  // letter for letter counts as replaced too.
  const Files files = {
      {"Adder.mod", "old"}, {"xor.mod", "x"}, {"adder.MOD", "new"}, {"xor.mod", "x2"}};
  const LibraryImage image = ReadLibraryBytes(Library(files), kSource);
  EXPECT_EQ(ContentOf(image), (Files{{"adder.MOD", "new"}, {"xor.mod", "x2"}}));
  EXPECT_EQ(image.ReplacedNames, (std::vector<std::string>{"Adder.mod", "xor.mod"}));
}

TEST(LibraryFile, NamesAreWrittenInWindows1252) {
  // The e acute becomes the byte E9 and the euro sign the byte 80, so the names chunk has a length
  // of 17, where UTF-8 would need 20. The empty settings list is written as a chunk of length 0.
  const std::string bytes =
      WriteLibraryBytes({}, {{"Caf\xC3\xA9.mod", "c"}, {"\xE2\x82\xAC.mod", "e"}});
  EXPECT_EQ(bytes, Chunk("Caf\xE9.mod\r\n\x80.mod\r\n") + Chunk("") + Chunk("c") + Chunk("e"));
}

// Names are Windows-1252 in the file and UTF-8 once read; letters above ASCII do not fold.
TEST(LibraryFile, NamesAreDecodedAndLettersAboveAsciiAreNotCaseFolded) {
  const Files files = {{"\xC4.mod", "upper"}, {"\xE4.mod", "lower"}};
  EXPECT_EQ(ContentOf(ReadLibraryBytes(Library(files), kSource)),
            (Files{{"\xC3\x84.mod", "upper"}, {"\xC3\xA4.mod", "lower"}}));
}

TEST(LibraryFile, BytesAfterTheLastChunkAreCountedAndIgnored) {
  const LibraryImage image = ReadLibraryBytes(Library(kDemoFiles) + "tail", kSource);
  EXPECT_EQ(ContentOf(image), kDemoFiles);
  EXPECT_EQ(image.TrailingBytes, 4u);
}

struct DamageRow {
  const char* name;
  std::string bytes;
  std::string place;    // FormatError::Place
  std::string problem;  // part of FormatError::Problem
};

class LibraryDamage : public ::testing::TestWithParam<DamageRow> {};

TEST_P(LibraryDamage, IsRefusedNamingSourceAndFault) {
  try {
    ReadLibraryBytes(GetParam().bytes, kSource);
    FAIL() << "read a damaged library";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), kSource);
    EXPECT_EQ(error.Place(), GetParam().place);
    EXPECT_NE(error.Problem().find(GetParam().problem), std::string::npos) << error.what();
  }
}

const std::string kOneName = Chunk("a.mod\r\n");
// Adding an offset such as 8 to this length overflows 64 bits, so a length has to be compared with
// the bytes left, not turned into an end position first.
constexpr std::int64_t kMaxLength = std::numeric_limits<std::int64_t>::max();

// A file chunk needs at least its 8 length bytes. In MoreNamesThanRoom 8 bytes are left, room for
// one of three names, so the names chunk is blamed before a file is read. In MoreNamesThanChunks
// 16 bytes are left, enough for two names, but the first chunk uses them all and the fault is
// found at chunk 2. HugeSkippedChunk shows that a chunk to be read past has its length checked as
// well.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryDamage,
    ::testing::Values(
        DamageRow{"EmptyFile", "", "file-name chunk", "file ends at offset 0"},
        DamageRow{"CutLength", Le64(0).substr(0, 5), "file-name chunk", "file ends at offset 5"},
        DamageRow{"NegativeNames", Le64(-1) + "xxxxxxxx", "file-name chunk", "negative length -1"},
        DamageRow{"HugeNames", Le64(kMaxLength) + "abc", "file-name chunk",
                  "runs past the end of the file (3 bytes left)"},
        DamageRow{"NoSettings", kOneName, "settings chunk", "file ends"},
        DamageRow{"NegativeSettings", kOneName + Le64(std::numeric_limits<std::int64_t>::min()),
                  "settings chunk", "negative length"},
        DamageRow{"EightSettings", Chunk("") + Chunk("1\r\n2\r\n3\r\n4\r\n1\r\n0\r\n0\r\n1\r\n"),
                  "settings chunk, line 9 (sub-block method)", "8 lines, not nine"},
        DamageRow{"ZoomNotInteger",
                  Chunk("") + Chunk("1\r\n2\r\nbig\r\n4\r\n1\r\n0\r\n0\r\n1\r\n3\r\n"),
                  "settings chunk, line 3 (Zoom)", "\"big\" is not an integer"},
        DamageRow{"MethodNotInteger",
                  Chunk("") + Chunk("1\r\n2\r\n5\r\n4\r\n1\r\n0\r\n0\r\n1\r\nSave\r\n"),
                  "settings chunk, line 9 (sub-block method)", "\"Save\" is not an integer"},
        DamageRow{"MoreNamesThanRoom", Chunk("a\r\nb\r\nc\r\n") + Chunk(kStartSettings) + Chunk(""),
                  "file-name chunk", "3 names, but the 8 bytes after the settings hold at most 1"},
        DamageRow{"MoreNamesThanChunks",
                  Chunk("a\r\nb\r\n") + Chunk(kStartSettings) + Chunk("12345678"),
                  "file chunk 2 (\"b\")", "file ends"},
        DamageRow{"CutFileChunk", kOneName + Chunk(kStartSettings) + Le64(10) + "short",
                  "file chunk 1 (\"a.mod\")", "length 10 runs past the end of the file (5 bytes"},
        DamageRow{"NegativeFileChunk", kOneName + Chunk(kStartSettings) + Le64(-8) + "12345678",
                  "file chunk 1 (\"a.mod\")", "negative length -8"},
        DamageRow{"HugeSkippedChunk", Chunk("../x\r\n") + Chunk(kStartSettings) + Le64(kMaxLength),
                  "file chunk 1 (\"../x\")", "runs past the end"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut of a good library ends inside a length or a chunk: each one is refused as a
// format fault, never read as a shorter library.
TEST(LibraryFile, EveryCutIsRefused) {
  const std::string bytes = Library(kDemoFiles);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    try {
      ReadLibraryBytes(bytes.substr(0, size), kSource);
      ADD_FAILURE() << "a cut at " << size << " was read";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.Source(), kSource) << size;
    }
  }
}

TEST(LibraryFile, ReadsAFileAndNamesAnUnreadableOne) {
  TempFile file(".mtr");
  std::ofstream(file.Path(), std::ios::binary) << Library(kDemoFiles);
  EXPECT_EQ(ContentOf(ReadLibraryFile(file.Name())), kDemoFiles);

  const std::string missing = file.Name() + ".missing";
  try {
    ReadLibraryFile(missing);
    FAIL() << "read a missing file";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
}

TEST(LibraryFile, DamageInAFileNamesThePath) {
  TempFile file(".mtr");
  // A length of 3 with no data after it. The error's source must be the path, as no label is
  // passed to ReadLibraryFile.
  std::ofstream(file.Path(), std::ios::binary) << Le64(3);
  try {
    ReadLibraryFile(file.Name());
    FAIL() << "read a damaged file";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), file.Name());
  }
}

struct UnwritableRow {
  const char* name;
  std::vector<std::string> settings;
  std::vector<LibraryEntry> files;
  std::string message;
};

class LibraryUnwritable : public ::testing::TestWithParam<UnwritableRow> {};

// What the format could not carry back is refused instead of written as a different library.
TEST_P(LibraryUnwritable, IsRefused) {
  try {
    WriteLibraryBytes(GetParam().settings, GetParam().files);
    FAIL() << "wrote it";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

// Read back, "a\r\nb" would be two names, "2\n3" two settings, and of "a.mod" and "A.mod" the
// later alone would remain. In NameNotUtf8 the byte E9 starts a longer UTF-8 character, but the
// dot after it cannot continue one. Settings lines are counted from 1 in the message.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryUnwritable,
    ::testing::Values(
        UnwritableRow{"FolderPart", {}, {{"sub/a.mod", ""}}, "\"sub/a.mod\": is not a plain"},
        UnwritableRow{"LineEndInName", {}, {{"a\r\nb", ""}}, "is not a plain file name"},
        UnwritableRow{"SameFile", {}, {{"a.mod", ""}, {"A.mod", ""}}, "the same file as \"a.mod\""},
        UnwritableRow{"LineEndInSetting", {"1", "2\n3"}, {}, "settings line 2"},
        UnwritableRow{"NameOutsideWindows1252",
                      {},
                      {{"a.mod", ""}, {"\xE6\x97\xA5.mod", ""}},
                      "file name: \"\xE6\x97\xA5.mod\" holds a character Windows-1252 cannot hold"},
        UnwritableRow{"NameNotUtf8", {}, {{"Caf\xE9.mod", ""}}, "holds a character"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
