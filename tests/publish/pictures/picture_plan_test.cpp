#include "publish/pictures/picture_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"

namespace kalvaro {
namespace {

struct Placed {
  std::string File;
  std::vector<std::string> Places;
  friend bool operator==(const Placed&, const Placed&) = default;
  friend void PrintTo(const Placed& placed, std::ostream* os) {
    *os << placed.File << " ->";
    for (const std::string& place : placed.Places)
      *os << " \"" << place << "\"";
  }
};

// The files are not read to plan: only their names matter.
PublishSource Source(const std::vector<TreeLine>& tree) {
  PublishSource source;
  source.Path = "lib.mtr";
  std::vector<LibraryEntry> files;
  for (const char* name : {"And.mod", "Inv.mod", "Mux2.mod", "notes.txt", "Spare.mod", "Top.mod"})
    files.push_back({name, "not read here"});
  source.Library =
      ReadLibraryBytes(WriteLibraryBytes(SettingsLines(ViewSettings{}), files), "lib.mtr");
  source.Tree = tree;
  return source;
}

std::vector<Placed> Plan(const PublishSource& source) {
  std::vector<Placed> placed;
  for (const ModelPictures& pictures : PlanPictures(source, {".png", ".symbol.png"}))
    placed.push_back({source.Library.Files[pictures.File].Name, pictures.Places});
  return placed;
}

TEST(PicturePlan, FoldersFollowTheTree) {
  const PublishSource source = Source({
      {0, "Gates"},
      {1, "Mux2.mod"},
      {1, "mux2.MOD"},  // the same model again in the same group: written once
      {1, "Inv.mod"},
      {2, "Parts"},  // under a model entry: in a folder named after the model
      {3, "And.mod"},
      {0, "gates"},        // another group, one folder on Windows with the first
      {1, "Mux2.mod"},     // the same model in another group: written there too
      {0, "Missing.mod"},  // names no packed file: a group
      {0, "CON"},
      {1, "Top.mod"},
      {0, "Not in the tree"},  // a group that takes the name first
  });
  EXPECT_EQ(Plan(source), (std::vector<Placed>{
                              {"Mux2.mod", {"Gates/Mux2", "gates (2)/Mux2"}},
                              {"Inv.mod", {"Gates/Inv"}},
                              {"And.mod", {"Gates/Inv/Parts/And"}},
                              {"Top.mod", {"CON_/Top"}},
                              // not in the tree; notes.txt is no model
                              {"Spare.mod", {"Not in the tree (2)/Spare"}},
                          }));
}

TEST(PicturePlan, ALibraryWithoutModelEntriesHasItsModelsAtTheTop) {
  EXPECT_EQ(Plan(Source({{0, "Empty group"}})), (std::vector<Placed>{
                                                    {"And.mod", {"And"}},
                                                    {"Inv.mod", {"Inv"}},
                                                    {"Mux2.mod", {"Mux2"}},
                                                    {"Spare.mod", {"Spare"}},
                                                    {"Top.mod", {"Top"}},
                                                }));
}

}  // namespace
}  // namespace kalvaro
