/*
 * Checks ReadPublishSource on a small library written to a temporary folder: once with a sound
 * tree, whose lines must come back with their depths, and once with a damaged one, which must
 * raise a FormatError.
 */
#include "publish/publish_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "model/text/errors.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

using testing::TempFolder;

std::string WriteLibrary(const TempFolder& folder, const std::string& tree) {
  std::string path = (folder / "Adders.mtr").string();
  // The stream is a temporary that closes at the end of this statement, so the bytes are written
  // out before a test opens the path. Binary mode keeps the line ends as given.
  std::ofstream(path, std::ios::binary) << WriteLibraryBytes(
      SettingsLines(ViewSettings{}), {{"ListModel.tre", tree}, {"Add.mod", "not read here"}});
  return path;
}

TEST(PublishSource, ReadsTheFilesTreeAndSettingsOfALibrary) {
  TempFolder folder;
  PublishSource source = ReadPublishSource(WriteLibrary(folder, "Adders\r\n\tAdd.mod\r\n"));
  EXPECT_EQ(source.Title, "Adders");
  ASSERT_EQ(source.Tree.size(), 2U);
  EXPECT_EQ(source.Tree[1], (TreeLine{1, "Add.mod"}));
  EXPECT_NE(source.Library.FindFile("add.MOD"), nullptr);
}

TEST(PublishSource, ADamagedTreeNamesTheLibraryAndTheTreeFile) {
  TempFolder folder;
  // Three tabs put Add.mod at depth 3 straight under depth 0, skipping depths 1 and 2.
  std::string path = WriteLibrary(folder, "Adders\r\n\t\t\tAdd.mod\r\n");
  try {
    ReadPublishSource(path);
    FAIL() << "a tree that jumps two levels was read";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find(path + ": ListModel.tre"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace kalvaro
