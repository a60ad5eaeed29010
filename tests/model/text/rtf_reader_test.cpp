/*
 * Feeds short RTF texts to ReadRtf and compares the document, or the error, with what the row
 * expects. Good rows describe their result with Run, and Document wraps those runs so that one
 * equality check covers paragraphs, runs and formats. Bad rows expect a FormatError that carries
 * the source name, a place given in bytes and a certain part of the message. The closing tests
 * check the exact byte of a fault, cut a larger page at each length, and turn half points into
 * points.
 */
#include "model/text/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Handed to ReadRtf beside the text; the error rows expect it back unchanged from Source().
constexpr const char* kSource = "help/Programmed by.rtf";

// A run in the reader's start format, changed by the calls that follow.
struct Run {
  RtfRun run;
  explicit Run(std::string text) { run.Text = std::move(text); }
  // The comma expression sets the field and then yields *this, so calls chain on one object:
  // Run("x").Bold().Italic() sets both flags.
  Run& Bold() { return run.Bold = true, *this; }
  Run& Italic() { return run.Italic = true, *this; }
  Run& Underline() { return run.Underline = true, *this; }
  // Takes the number as \fs writes it, so Size(40) stands for \fs40, which is 20 points.
  Run& Size(int halfPoints) { return run.HalfPoints = halfPoints, *this; }
  Run& Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return run.Color = RtfColor{r, g, b}, *this;
  }
  // Lets a Run stand in a list of RtfRun. It returns a copy, because the temporary Run is gone
  // once the row is built.
  operator RtfRun() const { return run; }
};

using Paragraphs = std::vector<std::vector<RtfRun>>;

// An empty inner list becomes a paragraph without runs, as \par\par gives, while an empty outer
// list is a document without paragraphs.
RtfDocument Document(const Paragraphs& paragraphs) {
  RtfDocument document;
  for (const std::vector<RtfRun>& runs : paragraphs)
    document.Paragraphs.push_back({runs});
  return document;
}

struct ReadRow {
  // Becomes the test's name, so it must be unique among the rows and hold only letters, digits and
  // underscores.
  const char* name;
  // Raw literals keep RTF's backslashes as written. Rows that need a real line end or a byte such
  // as E9 use ordinary literals with doubled backslashes.
  std::string rtf;
  // Run text is UTF-8 whatever the source used. Some literals are split before a letter, as in
  // "\xBD" "a", because \x takes in every hexadecimal digit that follows.
  Paragraphs expected;
};

class RtfRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(RtfRead, GivesTheParagraphsAndRuns) {
  EXPECT_EQ(ReadRtf(GetParam().rtf, kSource), Document(GetParam().expected));
}

// The first semicolon closes an empty entry 0, so \cf1 is red and \cf2 is 0,128,0. \cf0 and the
// absent \cf9 both give the start colour, which is why that row ends in the single run "az".
const std::string kColors = R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})";

INSTANTIATE_TEST_SUITE_P(
    Rows, RtfRead,
    ::testing::Values(
        ReadRow{"PlainText", R"({\rtf1 Hello world})", {{Run("Hello world")}}},
        ReadRow{"EmptyDocument", R"({\rtf1})", {}},
        ReadRow{"ParEndsParagraphs", R"({\rtf1 a\par b\par})", {{Run("a")}, {Run("b")}}},
        ReadRow{"EmptyParagraphsKept", R"({\rtf1\par\par c})", {{}, {}, {Run("c")}}},
        ReadRow{"BackslashNewlineIsPar", "{\\rtf1 a\\\nb}", {{Run("a")}, {Run("b")}}},
        ReadRow{"SourceLineEndsAreNoText", "{\\rtf1 a\r\nb\nc}", {{Run("abc")}}},
        ReadRow{"BoldOnAndOff", R"({\rtf1 a\b b\b0 c})", {{Run("a"), Run("b").Bold(), Run("c")}}},
        ReadRow{"GroupRestoresFormat",
                R"({\rtf1 {\i\ul x}y})",
                {{Run("x").Italic().Underline(), Run("y")}}},
        ReadRow{
            "UlnoneEndsUnderline", R"({\rtf1\ul u\ulnone n})", {{Run("u").Underline(), Run("n")}}},
        ReadRow{"PlainResetsAll",
                R"({\rtf1\b\i\fs40 x\plain y})",
                {{Run("x").Bold().Italic().Size(40), Run("y")}}},
        ReadRow{"FontSizeInHalfPoints",
                R"({\rtf1\fs20 small\fs48 big})",
                {{Run("small").Size(20), Run("big").Size(48)}}},
        ReadRow{"DelimiterSpaceOnlyOnce", R"({\rtf1\b  two})", {{Run(" two").Bold()}}},
        ReadRow{"ColoursFromTheTable",
                R"({\rtf1)" + kColors + R"(\cf1 r\cf2 g\cf0 a\cf9 z})",
                {{Run("r").Color(255, 0, 0), Run("g").Color(0, 128, 0), Run("az")}}},
        ReadRow{"FontTableAndStarDestinationsSkipped",
                R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\*\generator Msftedit 5;}\f0 Text})",
                {{Run("Text")}}},
        ReadRow{
            "InfoAndPictureSkipped", R"({\rtf1{\info{\title T}}{\pict\bin3 {}}}z})", {{Run("z")}}},
        ReadRow{"HexEscapesAreWindows1252",
                R"({\rtf1 caf\'e9 \'80})",
                {{Run("caf\xC3\xA9 \xE2\x82\xAC")}}},
        ReadRow{"HighTextBytesAreWindows1252", "{\\rtf1 \xE9}", {{Run("\xC3\xA9")}}},
        ReadRow{"UnicodeSkipsOneFallback", R"({\rtf1 \u8364?x})", {{Run("\xE2\x82\xACx")}}},
        ReadRow{"UnicodeSkipsUcFallbacks", R"({\rtf1\uc2 \u8364??x})", {{Run("\xE2\x82\xACx")}}},
        ReadRow{"UnicodeWithoutFallback", R"({\rtf1\uc0 \u8364 x})", {{Run("\xE2\x82\xACx")}}},
        ReadRow{"HexEscapeAsFallback", R"({\rtf1 \u233\'e9x})", {{Run("\xC3\xA9x")}}},
        ReadRow{"GroupEndStopsFallback", R"({\rtf1{\uc3\u8364}?})", {{Run("\xE2\x82\xAC?")}}},
        ReadRow{"NegativeUnicode", R"({\rtf1 \u-4064?})", {{Run("\xEF\x80\xA0")}}},
        ReadRow{"SurrogatePair", R"({\rtf1 \u55357?\u56832?})", {{Run("\xF0\x9F\x98\x80")}}},
        ReadRow{"LoneSurrogateReplaced",
                R"({\rtf1 \u55357?a})",
                {{Run("\xEF\xBF\xBD"
                      "a")}}},
        ReadRow{"EscapedBracesAndBackslash", R"({\rtf1 \{\}\\})", {{Run("{}\\")}}},
        ReadRow{"NamedCharacters",
                R"({\rtf1 a\tab b\line c\emdash\~d})",
                {{Run("a\tb\nc\xE2\x80\x94\xC2\xA0"
                      "d")}}},
        ReadRow{"TextAfterTheDocumentIgnored", R"({\rtf1 a}junk{)", {{Run("a")}}},
        ReadRow{"UnknownWordsIgnored", R"({\rtf1\pard\qc\f0 a\lang1036 b})", {{Run("ab")}}},
        ReadRow{"NestingAtTheLimit",
                "{\\rtf1" + std::string(kRtfMaxGroupDepth - 1, '{') + "x" +
                    std::string(kRtfMaxGroupDepth, '}'),
                {{Run("x")}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorRow {
  const char* name;
  std::string rtf;
  std::string problem;  // a part of the message
};

class RtfError : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RtfError, NamesTheFileAndTheFault) {
  try {
    ReadRtf(GetParam().rtf, kSource);
    // Without this line a call that throws nothing would pass the test.
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), kSource);
    // rfind with position 0 can match only at the start, so a result of 0 means that the place
    // begins with "byte ".
    EXPECT_EQ(error.Place().rfind("byte ", 0), 0u) << error.what();
    EXPECT_NE(error.Problem().find(GetParam().problem), std::string::npos) << error.what();
  }
}

// Several rows sit one step past a limit: TooDeep opens kRtfMaxGroupDepth groups inside the outer
// one, LongWord has 33 letters against 32, and TooManyColours ends kRtfMaxColors + 1 entries.
// LongNumber has 11 digits and is refused for its length, while the 10 digits of NumberBeyondInt
// are refused for their value.
INSTANTIATE_TEST_SUITE_P(
    Rows, RtfError,
    ::testing::Values(
        ErrorRow{"Empty", "", "does not start with"},
        ErrorRow{"NotRtf", "Hello", "does not start with"},
        ErrorRow{"Unclosed", R"({\rtf1 {\b a})", "ends inside 1 open group"},
        ErrorRow{"TooDeep", "{\\rtf1" + std::string(kRtfMaxGroupDepth, '{'), "nest deeper"},
        ErrorRow{"LongWord", "{\\rtf1\\" + std::string(33, 'a') + "}", "longer than 32"},
        ErrorRow{"LongNumber", R"({\rtf1\fs12345678901})", "too long"},
        ErrorRow{"NumberBeyondInt", R"({\rtf1\fs9999999999})", "out of range"},
        ErrorRow{"MinusWithoutNumber", R"({\rtf1\b-x})", "minus sign"},
        ErrorRow{"BadHex", R"({\rtf1\'zz})", "two hexadecimal digits"},
        ErrorRow{"CutHex", R"({\rtf1\'e)", "two hexadecimal digits"},
        ErrorRow{"BackslashAtEnd", R"({\rtf1\)", "after a backslash"},
        ErrorRow{"FontSizeZero", R"({\rtf1\fs0 x})", "\\fs0 is out of range"},
        ErrorRow{"FontSizeHuge", R"({\rtf1\fs5000 x})", "\\fs5000 is out of range"},
        ErrorRow{"BinaryPastTheEnd", R"({\rtf1\bin100 ab})", "past the end"},
        ErrorRow{"NegativeBinary", R"({\rtf1\bin-1 ab})", "past the end"},
        ErrorRow{"ColourValue", R"({\rtf1{\colortbl;\red300;}})", "\\red300 is out of range"},
        ErrorRow{"TooManyColours",
                 "{\\rtf1{\\colortbl" + std::string(kRtfMaxColors + 1, ';') + "}}",
                 "more than 1000 colours"},
        ErrorRow{"UnicodeBeyond16Bits", R"({\rtf1\u70000?})", "no 16-bit character"},
        ErrorRow{"NegativeFallbackCount", R"({\rtf1\uc-1 x})", "negative"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, ErrorGivesTheByteOfTheFault) {
  try {
    ReadRtf(R"({\rtf1 ab\'zz})", kSource);
    FAIL() << "no error";
  } catch (const FormatError& error) {
    // Bytes count from 0 and the place is the backslash of the bad escape: {\rtf1 and its space
    // fill 0 to 6, a and b are 7 and 8.
    EXPECT_EQ(error.Place(), "byte 9");
  }
}

// Every cut of a full page leaves its document group open: each must be refused cleanly,
// whatever token the cut falls in.
TEST(RtfReader, EveryCutIsAnErrorNeverACrash) {
  const std::string rtf = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil Arial;}})" + kColors +
                          R"({\*\generator Riched20;}\viewkind4\uc1\pard\cf1\b\fs28 Kalvaro\b0\par)"
                          R"(\cf0\i\fs20 caf\'e9 \u8364?\u55357?\u56832?{\ul x}\tab y\par})";
  // The whole page must read well first, otherwise the errors in the loop would prove nothing
  // about the cuts.
  const RtfDocument full = ReadRtf(rtf, kSource);
  ASSERT_EQ(full.Paragraphs.size(), 2u);
  EXPECT_EQ(full.Paragraphs[0].PlainText(), "Kalvaro");
  // Stops one byte short of the full text, which is valid; length 0 tries the empty text.
  for (std::size_t length = 0; length < rtf.size(); ++length) {
    EXPECT_THROW(ReadRtf(rtf.substr(0, length), kSource), FormatError) << "cut at " << length;
  }
}

// An odd size shows that the half is kept: 21 half points are 10.5, not 10.
TEST(RtfReader, PointSizeIsHalfOfHalfPoints) {
  const RtfDocument document = ReadRtf(R"({\rtf1\fs21 x})", kSource);
  ASSERT_EQ(document.Paragraphs.size(), 1u);
  EXPECT_DOUBLE_EQ(document.Paragraphs[0].Runs[0].PointSize(), 10.5);
}

}  // namespace
}  // namespace kalvaro
