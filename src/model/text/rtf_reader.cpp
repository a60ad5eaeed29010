/*
 * Turns RTF bytes into paragraphs of runs that share one character format. ReadRtf creates a
 * parser for one call, and its Parse steps through the bytes, sending braces, backslash sequences
 * and plain bytes to their own handlers. The current format and destination live in one state that
 * is saved at "{" and restored at "}". Characters from escapes, named words and plain bytes meet
 * in Emit, which drops those outside a text destination and hands the rest to AppendToRun. Broken
 * input ends the parse with a FormatError naming the byte position.
 */
#include "model/text/rtf_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/text/codepage.h"
#include "model/text/utf8.h"

namespace kalvaro {
namespace {

// Longer control words or numbers than these are no RTF a writer produces; refusing them
// keeps every value inside an int.
constexpr std::size_t kMaxWordLetters = 32;
// Ten digits reach 9999999999, which fits the 64-bit sum in ReadNumber, so its range check for int
// comes after the sum without any overflow.
constexpr int kMaxNumberDigits = 10;
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size rich edits accept
// Sizes are in half points, so this is 12 points. It applies to text before any \fs, after \plain,
// and to an \fs without a number.
constexpr int kDefaultHalfPoints = 24;

// Where the characters of the current group go: into the document, into the colour table, or
// nowhere.
enum class TextDestination { Text, ColorTable, Skip };

struct CharFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int HalfPoints = kDefaultHalfPoints;
  int ColorIndex = 0;
};

// What a group inherits from the one around it and gives back when it closes. Anything that must
// outlast a closing brace, such as the colour table, belongs in the parser and not here.
struct GroupState {
  CharFormat Format;
  TextDestination Destination = TextDestination::Text;
  int UnicodeSkip = 1;  // fallback characters after \uN
};

// Groups whose text never shows: their content is read for balance only.
constexpr std::array<std::string_view, 40> kSkippedDestinations = {"fonttbl",
                                                                   "stylesheet",
                                                                   "info",
                                                                   "pict",
                                                                   "header",
                                                                   "headerl",
                                                                   "headerr",
                                                                   "headerf",
                                                                   "footer",
                                                                   "footerl",
                                                                   "footerr",
                                                                   "footerf",
                                                                   "footnote",
                                                                   "object",
                                                                   "objdata",
                                                                   "listtable",
                                                                   "listoverridetable",
                                                                   "rsidtbl",
                                                                   "revtbl",
                                                                   "generator",
                                                                   "xmlnstbl",
                                                                   "themedata",
                                                                   "colorschememapping",
                                                                   "latentstyles",
                                                                   "datastore",
                                                                   "filetbl",
                                                                   "fldinst",
                                                                   "private",
                                                                   "userprops",
                                                                   "nonshppict",
                                                                   "txe",
                                                                   "xe",
                                                                   "tc",
                                                                   "annotation",
                                                                   "atnid",
                                                                   "atnauthor",
                                                                   "bkmkstart",
                                                                   "bkmkend",
                                                                   "pntext",
                                                                   "template"};

// Control words that stand for one character. "line" is among them because it breaks the line
// inside a paragraph, where "par" ends the paragraph.
struct NamedCharacter {
  std::string_view Word;
  char32_t Character;
};

constexpr std::array<NamedCharacter, 12> kNamedCharacters = {{{"line", U'\n'},
                                                              {"tab", U'\t'},
                                                              {"emdash", U'\u2014'},
                                                              {"endash", U'\u2013'},
                                                              {"bullet", U'\u2022'},
                                                              {"lquote", U'\u2018'},
                                                              {"rquote", U'\u2019'},
                                                              {"ldblquote", U'\u201C'},
                                                              {"rdblquote", U'\u201D'},
                                                              {"emspace", U'\u2003'},
                                                              {"enspace", U'\u2002'},
                                                              {"qmspace", U'\u2005'}}};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Word is a view into the input, not a copy. At is the position of the backslash, so that a fault
// found while applying the word can still point to its start.
struct ControlWord {
  std::string_view Word;
  std::optional<int> Parameter;
  std::size_t At = 0;

  // The comparison is case-sensitive, as RTF control words are.
  bool Is(std::string_view word) const { return Word == word; }
  // \b, \b1 switch on; \b0 switches off.
  bool Switch() const { return !Parameter || *Parameter != 0; }
};

// Holds the state of one pass over one input. Parse moves the document out at its end, so a parser
// serves for one call; bytes and source are only referred to and must outlive it.
class RtfParser {
 public:
  RtfParser(std::string_view bytes, const std::string& source) : bytes_(bytes), source_(source) {}

  RtfDocument Parse() {
    if (bytes_.substr(0, 5) != "{\\rtf") Fail(0, "the file does not start with {\\rtf");
    // Each step either moves forward by at least one byte or throws, so the loop ends. Running out
    // of bytes before the document group closes is a fault, not a normal end.
    while (!finished_) {
      if (pos_ >= bytes_.size()) {
        Fail(pos_, "the file ends inside " + std::to_string(stack_.size()) + " open group(s)");
      }
      Step();
    }
    // A first surrogate half may still be waiting for its second, and must reach the paragraph
    // before the paragraph is stored.
    FlushSurrogate();
    // Text after the last \par still forms a paragraph, but a document that ends with \par gets no
    // extra empty one.
    if (!paragraph_.Runs.empty()) document_.Paragraphs.push_back(std::move(paragraph_));
    return std::move(document_);
  }

 private:
  [[noreturn]] void Fail(std::size_t at, const std::string& problem) const {
    throw FormatError(source_, "byte " + std::to_string(at), problem);
  }

  void Step() {
    const char c = bytes_[pos_];
    if (c == '{') {
      OpenGroup();
    } else if (c == '}') {
      CloseGroup();
    } else if (c == '\\') {
      ReadControl();
    } else {
      ++pos_;
      PlainByte(static_cast<unsigned char>(c));
    }
  }

  void OpenGroup() {
    // Open groups are kept in a vector instead of through recursion, and this limit bounds how far
    // input made of braces can make it grow.
    if (stack_.size() >= static_cast<std::size_t>(kRtfMaxGroupDepth)) {
      Fail(pos_, "groups nest deeper than " + std::to_string(kRtfMaxGroupDepth));
    }
    ++pos_;
    // The current state is copied, not reset, so the new group starts with the format and
    // destination of the outer one.
    stack_.push_back(state_);
    // Fallback characters are not counted across a brace: one that opens or closes a group ends
    // the skipping.
    skipPending_ = 0;
  }

  void CloseGroup() {
    ++pos_;
    if (stack_.empty()) {
      finished_ = true;  // the document group itself: what follows it is no part of it
      return;
    }
    // A last colour without its ";" is still stored. This has to happen before the state is
    // restored, since the destination then is that of the outer group.
    if (state_.Destination == TextDestination::ColorTable && colorStarted_) FinishColor();
    state_ = stack_.back();
    stack_.pop_back();
    skipPending_ = 0;
    if (stack_.empty()) finished_ = true;
  }

  void ReadControl() {
    // The position of the backslash is kept for fault messages, as pos_ moves on while the
    // sequence is read.
    const std::size_t at = pos_++;
    if (pos_ >= bytes_.size()) Fail(at, "the file ends after a backslash");
    const char c = bytes_[pos_];
    if (IsLetter(c)) {
      ApplyControlWord(ReadWord(at));
    } else if (c == '\'') {
      ++pos_;
      HexEscape(at);
    } else {
      ++pos_;
      ControlSymbol(c);
    }
  }

  // Reads letters, an optional signed number and one delimiting blank. In "\fs24 x" the word is
  // "fs", the parameter 24, and the blank is used up; a second blank would be text.
  ControlWord ReadWord(std::size_t at) {
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && IsLetter(bytes_[pos_])) {
      if (pos_ - start >= kMaxWordLetters) Fail(at, "a control word is longer than 32 letters");
      ++pos_;
    }
    ControlWord word{bytes_.substr(start, pos_ - start), std::nullopt, at};
    // A minus sign belongs to the word only when digits follow it, and a word with a bare minus is
    // refused.
    const bool negative = pos_ < bytes_.size() && bytes_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
      word.Parameter = ReadNumber(at, negative);
    } else if (negative) {
      Fail(at, "\\" + std::string(word.Word) + " has a minus sign without a number");
    }
    if (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;  // the word's delimiter
    return word;
  }

  int ReadNumber(std::size_t at, bool negative) {
    std::int64_t value = 0;
    int digits = 0;
    while (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
      if (++digits > kMaxNumberDigits) Fail(at, "a control word's number is too long");
      value = value * 10 + (bytes_[pos_] - '0');
      ++pos_;
    }
    if (negative) value = -value;
    // Ten digits can still exceed an int: 2147483647 passes and 2147483648 does not, though
    // -2147483648 does.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      Fail(at, "a control word's number is out of range");
    }
    return static_cast<int>(value);
  }

  void HexEscape(std::size_t at) {
    // Both digits are checked before any fallback is skipped, so a broken escape is reported even
    // where its character would not show. "\'e9" gives 14 * 16 + 9 = 233, the letter é.
    const int high = pos_ < bytes_.size() ? HexValue(bytes_[pos_]) : -1;
    const int low = pos_ + 1 < bytes_.size() ? HexValue(bytes_[pos_ + 1]) : -1;
    if (high < 0 || low < 0) Fail(at, "\\' is not followed by two hexadecimal digits");
    pos_ += 2;
    // The whole escape counts as one fallback character, not as four bytes.
    if (SwallowFallback()) return;
    EmitByte(static_cast<unsigned char>(high * 16 + low));
  }

  void ControlSymbol(char c) {
    if (c == '*') {
      // Marks a destination this reader may not know; none of those shows text here.
      state_.Destination = TextDestination::Skip;
      return;
    }
    if (SwallowFallback()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        EmitByte(static_cast<unsigned char>(c));
        break;
      case '~':
        Emit(U'\u00A0');
        break;
      case '_':
        Emit(U'\u2011');
        break;
      // A backslash before a line end is a paragraph break, unlike a bare line end, which
      // PlainByte ignores. Of a CR LF pair the backslash takes the CR, and the LF is then dropped
      // as a bare one.
      case '\r':
      case '\n':
        EndParagraph();
        break;
      default:
        break;  // \- (optional hyphen), \| and the rest show nothing
    }
  }

  void ApplyControlWord(const ControlWord& word) {
    if (word.Is("bin")) return SkipBinary(word);
    if (SetsDestination(word)) return;
    if (state_.Destination == TextDestination::ColorTable) return ColorWord(word);
    if (state_.Destination == TextDestination::Skip) return;
    if (word.Is("u")) return Unicode(word);
    if (SwallowFallback()) return;
    if (word.Is("par") || word.Is("sect") || word.Is("page")) return EndParagraph();
    for (const NamedCharacter& named : kNamedCharacters) {
      if (word.Is(named.Word)) return Emit(named.Character);
    }
    FormatWord(word);
  }

  bool SetsDestination(const ControlWord& word) {
    if (word.Is("colortbl")) {
      // The destination holds for the rest of the group and for groups inside it, until CloseGroup
      // restores the outer one.
      state_.Destination = TextDestination::ColorTable;
      return true;
    }
    for (std::string_view skipped : kSkippedDestinations) {
      if (word.Is(skipped)) {
        state_.Destination = TextDestination::Skip;
        return true;
      }
    }
    return false;
  }

  // Changes the format for the characters that follow in this group. Words not listed here are
  // ignored, so unknown formatting does not stop the reading.
  void FormatWord(const ControlWord& word) {
    CharFormat& format = state_.Format;
    if (word.Is("b")) {
      format.Bold = word.Switch();
    } else if (word.Is("i")) {
      format.Italic = word.Switch();
    } else if (word.Is("ul") || word.Is("uld") || word.Is("uldb") || word.Is("ulw") ||
               word.Is("ulth") || word.Is("uldash")) {
      format.Underline = word.Switch();
    } else if (word.Is("ulnone")) {
      format.Underline = false;
    } else if (word.Is("fs")) {
      const int halfPoints = word.Parameter.value_or(kDefaultHalfPoints);
      if (halfPoints < 1 || halfPoints > kMaxHalfPoints) {
        Fail(word.At, "font size \\fs" + std::to_string(halfPoints) + " is out of range");
      }
      format.HalfPoints = halfPoints;
    } else if (word.Is("cf")) {
      // The index is stored unchecked; AppendToRun compares it with the table when a character
      // arrives.
      format.ColorIndex = word.Parameter.value_or(0);
    } else if (word.Is("plain")) {
      format = CharFormat{};
    } else if (word.Is("uc")) {
      const int skip = word.Parameter.value_or(1);
      if (skip < 0) Fail(word.At, "\\uc" + std::to_string(skip) + " is negative");
      state_.UnicodeSkip = skip;
    }
  }

  // Sets one channel of the colour being collected; FinishColor stores it at the next ";".
  // Channels not named keep their default, and other words in the table are ignored.
  void ColorWord(const ControlWord& word) {
    const int value = word.Parameter.value_or(0);
    std::uint8_t* channel = nullptr;
    if (word.Is("red")) channel = &color_.Red;
    if (word.Is("green")) channel = &color_.Green;
    if (word.Is("blue")) channel = &color_.Blue;
    if (channel == nullptr) return;
    if (value < 0 || value > 255) {
      Fail(word.At,
           "colour value \\" + std::string(word.Word) + std::to_string(value) + " is out of range");
    }
    *channel = static_cast<std::uint8_t>(value);
    // Marks the entry as a real colour, even when the value is 0. That tells black, written as
    // \red0\green0\blue0, from an empty entry.
    colorStarted_ = true;
  }

  // Appends the collected entry, so its position in the vector is the number \cf refers to. In
  // "\colortbl;\red255;" entry 0 is the automatic colour and entry 1 is red.
  void FinishColor() {
    if (colors_.size() >= static_cast<std::size_t>(kRtfMaxColors)) {
      Fail(pos_, "the colour table holds more than " + std::to_string(kRtfMaxColors) + " colours");
    }
    // An entry without colour words is "auto": the reader's own text colour.
    colors_.push_back(colorStarted_ ? std::optional<RtfColor>(color_) : std::nullopt);
    // The next entry must start from the default, or channels it does not name would keep the
    // values of this one.
    color_ = RtfColor{};
    colorStarted_ = false;
  }

  void SkipBinary(const ControlWord& word) {
    const int length = word.Parameter.value_or(0);
    // ReadWord has already used up the delimiting blank, so pos_ stands at the first data byte.
    // Comparing with the bytes left avoids a sum, and the negative test must come first because
    // the cast would turn a negative length into a huge one.
    if (length < 0 || static_cast<std::size_t>(length) > bytes_.size() - pos_) {
      Fail(word.At, "\\bin" + std::to_string(length) + " runs past the end of the file");
    }
    pos_ += static_cast<std::size_t>(length);
  }

  void Unicode(const ControlWord& word) {
    int value = word.Parameter.value_or(0);
    if (value < -32768 || value > 65535) {
      Fail(word.At, "\\u" + std::to_string(value) + " is no 16-bit character");
    }
    // RTF writes the number as signed 16 bits, so units above 32767 usually arrive as negative
    // values.
    if (value < 0) value += 65536;
    const auto unit = static_cast<char32_t>(value);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A first half that already waits has lost its partner, and becomes a replacement character
      // before the new one takes its place.
      FlushSurrogate();
      highSurrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // The waiting half is cleared before Emit runs, as Emit would otherwise flush it as
      // unpaired. A second half without a first yields the replacement character.
      const char32_t high = std::exchange(highSurrogate_, 0);
      Emit(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : U'\uFFFD');
    } else if (unit != 0) {
      Emit(unit);
    }
    // Set for a waiting first half as well: its fallback is swallowed before reaching Emit, so the
    // pair is not broken by the characters between its halves.
    skipPending_ = state_.UnicodeSkip;
  }

  // The characters standing in for a \uN character on older readers.
  bool SwallowFallback() {
    if (skipPending_ <= 0) return false;
    --skipPending_;
    return true;
  }

  void PlainByte(unsigned char c) {
    if (c == '\r' || c == '\n') return;  // line ends in RTF source are not text
    // The table is handled before the fallback count, so a ";" is not lost to it.
    if (state_.Destination == TextDestination::ColorTable) {
      if (c == ';') FinishColor();
      return;
    }
    if (SwallowFallback()) return;
    // Control characters other than the tab are not shown. They still count as fallback, since
    // that test comes first.
    if (c < 0x20 && c != '\t') return;
    EmitByte(c);
  }

  void EmitByte(unsigned char c) { Emit(Cp1252CodeUnit(c)); }

  void Emit(char32_t c) {
    if (state_.Destination != TextDestination::Text) return;
    // Any character that is not the second half ends the wait, so the replacement for the lone
    // half lands in front of it and the text order is kept.
    FlushSurrogate();
    AppendToRun(c);
  }

  void FlushSurrogate() {
    if (highSurrogate_ == 0) return;
    // Cleared before the append, so the same half cannot be written twice.
    highSurrogate_ = 0;
    AppendToRun(U'\uFFFD');
  }

  // The format is compared when a character arrives, not when a format word is read. "a\b\b0 b"
  // therefore gives one run "ab", and no empty runs arise.
  void AppendToRun(char32_t c) {
    const CharFormat& format = state_.Format;
    RtfRun run;
    run.Bold = format.Bold;
    run.Italic = format.Italic;
    run.Underline = format.Underline;
    run.HalfPoints = format.HalfPoints;
    // The colour is looked up now and copied into the run, so text ahead of the colour table gets
    // none. An index outside the table leaves the run's default colour.
    if (format.ColorIndex >= 0 && static_cast<std::size_t>(format.ColorIndex) < colors_.size()) {
      run.Color = colors_[static_cast<std::size_t>(format.ColorIndex)];
    }
    std::vector<RtfRun>& runs = paragraph_.Runs;
    if (runs.empty() || !SameFormat(runs.back(), run)) runs.push_back(std::move(run));
    AppendUtf8(runs.back().Text, c);
  }

  static bool SameFormat(const RtfRun& a, const RtfRun& b) {
    return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline &&
           a.HalfPoints == b.HalfPoints && a.Color == b.Color;
  }

  // Stores the paragraph even when it has no runs, which keeps blank lines. Breaks in skipped
  // groups or the colour table do nothing.
  void EndParagraph() {
    if (state_.Destination != TextDestination::Text) return;
    FlushSurrogate();
    document_.Paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph{};
  }

  std::string_view bytes_;
  const std::string& source_;
  std::size_t pos_ = 0;
  bool finished_ = false;

  std::vector<GroupState> stack_;
  GroupState state_;

  // An entry without a value is the automatic colour, which still takes up an index.
  std::vector<std::optional<RtfColor>> colors_;
  RtfColor color_;
  bool colorStarted_ = false;

  int skipPending_ = 0;
  // The first half of a surrogate pair waiting for its second; 0 when none waits.
  char32_t highSurrogate_ = 0;

  RtfDocument document_;
  RtfParagraph paragraph_;
};

}  // namespace

std::string RtfParagraph::PlainText() const {
  // Joins the runs without separators, as they differ only in format. A \line inside the paragraph
  // stays as a line feed.
  std::string text;
  for (const RtfRun& run : Runs)
    text += run.Text;
  return text;
}

RtfDocument ReadRtf(std::string_view bytes, const std::string& source) {
  return RtfParser(bytes, source).Parse();
}

}  // namespace kalvaro
