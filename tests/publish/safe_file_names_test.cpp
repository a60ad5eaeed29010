/*
 * Pins down how texts from a library become file names. SafeFileName is checked row by row as a
 * plain mapping from text to name. FolderNames keeps state: a name handed out by Take stays taken
 * for the endings it was asked with, so the expected numbers depend on the order of the calls
 * within a test.
 */
#include "publish/safe_file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using testing::PrintTo;

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct SafeNameRow {
  const char* name;
  std::string text;
  std::string safe;
};

class SafeFileNames : public ::testing::TestWithParam<SafeNameRow> {};

TEST_P(SafeFileNames, TreeTextBecomesANameEverySystemTakes) {
  EXPECT_EQ(SafeFileName(GetParam().text), GetParam().safe);
}

const std::string kLong(300, 'a');
// 127 two-byte letters and one more: a cut at byte 254 would split the last one.
const std::string kLongAccents = [] {
  std::string text;
  // 128 letters of two bytes make 256 bytes, one over the limit of 255. Keeping 255 would leave
  // half of the last letter, so the row expects 254 bytes, which is 127 whole letters.
  for (int i = 0; i < 128; ++i)
    text += "\xC3\xA9";
  return text;
}();

// Leading dots are replaced one for one while trailing ones are dropped, so "..old." gives
// "__old". The underscore that defuses a device name follows the device word itself, ahead of a
// space or an ending: "PRN .x" gives "PRN_ .x".
INSTANTIATE_TEST_SUITE_P(
    Rows, SafeFileNames,
    ::testing::Values(
        SafeNameRow{"plain", "Mux2", "Mux2"},
        SafeNameRow{"windows_forbidden", "a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
        SafeNameRow{"control_characters", std::string("tab\there\x01\x7f", 10), "tab_here__"},
        SafeNameRow{"parent_folder", "..", "_"}, SafeNameRow{"this_folder", ".", "_"},
        SafeNameRow{"empty", "", "_"},
        SafeNameRow{"trailing_dots_and_spaces", "Gates. . ", "Gates"},
        // Hidden on Linux and macOS: no file manager would show the folder.
        SafeNameRow{"leading_dot_shown", ".hidden", "_hidden"},
        SafeNameRow{"leading_dots_shown", "..old.", "__old"},
        SafeNameRow{"device_name", "CON", "CON_"},
        SafeNameRow{"device_name_any_case", "nul", "nul_"},
        SafeNameRow{"device_name_before_ending", "aux.txt", "aux_.txt"},
        SafeNameRow{"device_name_before_spaces", "PRN .x", "PRN_ .x"},
        SafeNameRow{"numbered_devices", "COM1", "COM1_"},
        SafeNameRow{"printer_port", "lpt9", "lpt9_"},
        SafeNameRow{"not_a_device_number", "COM0", "COM0"},
        SafeNameRow{"device_word_inside", "CONSOLE", "CONSOLE"},
        SafeNameRow{"device_left_by_dropped_dot", "CON.", "CON_"},
        SafeNameRow{"accents_kept", "Z\xC3\xA4hler", "Z\xC3\xA4hler"},
        SafeNameRow{"too_long", kLong, std::string(255, 'a')},
        SafeNameRow{"too_long_cut_between_characters", kLongAccents, kLongAccents.substr(0, 254)}),
    [](const ::testing::TestParamInfo<SafeNameRow>& info) { return std::string(info.param.name); });

TEST(FolderNames, NamesThatOneFileWouldHoldAreKeptApart) {
  FolderNames names;
  const std::vector<std::string> picture{".png", ".symbol.png"};
  EXPECT_EQ(names.Take("Mux2", picture), "Mux2");
  EXPECT_EQ(names.Take("MUX2", picture), "MUX2 (2)");  // letter case aside
  // The number rises until it is free with letter case ignored: "mux2 (2).png" would meet "MUX2
  // (2).png", so this one gets 3.
  EXPECT_EQ(names.Take("mux2", picture), "mux2 (3)");
  EXPECT_EQ(names.Take("Mux2", {""}), "Mux2");  // a folder beside the pictures
  EXPECT_EQ(names.Take("mux2", {""}), "mux2 (2)");
  // A model named like another's symbol picture.
  EXPECT_EQ(names.Take("Mux2.symbol", picture), "Mux2.symbol (2)");
  // Composed and decomposed "é", one name on macOS.
  EXPECT_EQ(names.Take("Caf\xC3\xA9", {""}), "Caf\xC3\xA9");
  // Only the comparison treats both spellings as one; the returned name keeps the bytes it was
  // given.
  EXPECT_EQ(names.Take("Cafe\xCC\x81", {""}), "Cafe\xCC\x81 (2)");
  // Unsafe texts that come out alike.
  EXPECT_EQ(names.Take("a?b", {""}), "a_b");
  EXPECT_EQ(names.Take("a*b", {""}), "a_b (2)");
}

TEST(FolderNames, LongNamesLeaveRoomForTheEndingAndTheNumber) {
  FolderNames names;
  const std::vector<std::string> picture{".png", ".symbol.png"};
  const std::string first = names.Take(kLong, picture);
  const std::string second = names.Take(kLong, picture);
  EXPECT_EQ(first + ".symbol.png", std::string(244, 'a') + ".symbol.png");
  // The longest ending sets the room: 255 less the 11 bytes of ".symbol.png" leaves 244, and the 4
  // bytes of " (2)" come off the text, leaving 240 letters.
  EXPECT_EQ(second, std::string(240, 'a') + " (2)");
  EXPECT_LE((second + ".symbol.png").size(), kMaxFileNameBytes);
}

}  // namespace
}  // namespace kalvaro
