/*
 * Checks the notice that tells the user which files of a library were left out on opening, and
 * why. The first test writes a library file byte by byte, opens it through the session and
 * compares the surviving files and the single prompt; the second calls SkippedFilesNotice directly
 * on a hand-made LibraryImage.
 */
#include "library/skipped_files_notice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "library_fixture.h"

namespace kalvaro {
namespace {

using testing::ModelUsing;
using testing::SessionTest;
using testing::Spill;
using Kind = PromptRecord::PromptKind;

// Puts the length before the bytes as eight bytes, lowest first: five bytes of content start with
// 05 and seven zeros. The cast to 64 bits keeps the shift by up to 56 defined where size_t is
// narrower.
std::string Chunk(const std::string& bytes) {
  std::string length;
  for (int i = 0; i < 8; ++i)
    length += static_cast<char>((static_cast<std::uint64_t>(bytes.size()) >> (8 * i)) & 0xFF);
  return length + bytes;
}

// Names the format's own writer refuses (a folder part, one file twice) written as given.
std::string RawLibrary(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string names;
  std::string chunks;
  for (const auto& [name, content] : files) {
    names += name + "\r\n";
    chunks += Chunk(content);
  }
  std::string settings;
  for (const std::string& line : SettingsLines(ViewSettings{}))
    settings += line + "\r\n";
  // The names and the settings come first, then one chunk per file in the order of the names,
  // which is all that ties a content to its name.
  return Chunk(names) + Chunk(settings) + chunks;
}

using OpenedLibraryLeftOut = SessionTest;

// The window opens such a library as the command line does, and says in one notice what it
// left out and why.
TEST_F(OpenedLibraryLeftOut, IsToldInOneNotice) {
  const std::string path = ScratchPath("hostile.mtr");
  Spill(path, RawLibrary({{"adder.mod", ModelUsing("adder")},
                          {"../evil.mod", "evil"},
                          {"sub/inner.mod", "inner"},
                          {kTreeFileName, "ADDER.MOD\r\n"},
                          {"ADDER.MOD", ModelUsing("ADDER")}}));

  ASSERT_TRUE(session.OpenLibrary(path));

  EXPECT_EQ(session.Folder().List().Names(),
            (std::vector<std::string>{"ADDER.MOD", kTreeFileName}));
  // Refused names are told before replaced ones, although adder.mod stands first in the library.
  EXPECT_EQ(prompts.Records(),
            (std::vector<PromptRecord>{
                {Kind::Notify,
                 "Some files of the library were skipped:\n"
                 "\"../evil.mod\": it is not a plain file name (a folder part, \":\" or a line "
                 "end)\n"
                 "\"sub/inner.mod\": it is not a plain file name (a folder part, \":\" or a line "
                 "end)\n"
                 "\"adder.mod\": the later file \"ADDER.MOD\" replaces it (names that differ "
                 "only in letter case are one file)",
                 ""}}));
}

TEST(SkippedFilesNotice, ASecondChunkOfTheSameNameLosesToTheLaterOne) {
  LibraryImage image;
  // The kept and the lost name are spelled alike, so the text has no second name to show.
  image.Files = {{"a.mod", 0, 0}};
  image.ReplacedNames = {"a.mod"};
  EXPECT_EQ(SkippedFilesNotice(image),
            "Some files of the library were skipped:\n"
            "\"a.mod\": a later file of the same name replaces it");
}

}  // namespace
}  // namespace kalvaro
