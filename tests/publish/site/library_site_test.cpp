#include "publish/site/library_site.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/temporary_files.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"
#include "model/text/errors.h"
#include "publish/publish_source.h"
#include "publish/site/site_folder.h"
#include "support/faulty_file_system.h"
#include "support/model_file_builder.h"
#include "support/page_lines.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::ModelFileBuilder;
using testing::TempFolder;

// A model name with every character that means something in HTML, a URL or a file system.
const std::string kOddName = "<i>Odd&'\" 100%#?";
// A value text that would run as a script if a page took it for markup.
const std::string kScriptText = "<script>alert(1)</script>";

// Top places the odd model as a sub-model whose reference text is a script.
std::string TopModel() {
  std::vector<std::string> lines = testing::SmallPageLines();
  lines[1] = "0;600;12,7,0,0;0,0,0;1,1," + kScriptText + ",0,-5;";
  lines[5] = kOddName + testing::kBoxSymbol.substr(3);
  ModelFileBuilder builder;
  builder.UsedModel("Top").UsedModel(kOddName).Port("In", 11);
  for (const std::string& line : lines)
    builder.Schematic(line);
  return builder.Bytes();
}

std::string OddLibrary(const TempFolder& folder) {
  const std::string odd =
      ModelFileBuilder().UsedModel(kOddName).Port(kScriptText, 10).Schematic("5,0,-1").Bytes();
  const std::string tree =
      WriteTreeText({{0, "Group <&>"}, {1, "Top.mod"}, {1, kOddName + ".mod"}});
  const std::string path = (folder / "odd.mtr").string();
  WriteFileAtomically(
      path, WriteLibraryBytes(
                SettingsLines(ViewSettings{}),
                {{kTreeFileName, tree}, {"Top.mod", TopModel()}, {kOddName + ".mod", odd}}));
  return path;
}

std::string PercentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

struct LinkCheck {
  std::size_t Checked = 0;
  std::vector<std::string> Broken;  // "page: target"
};

// Every href, src and xlink:href of every page must name a file the site holds, and a
// fragment an id of that file. Links that leave the site would be faults as well.
LinkCheck CheckLinks(const fs::path& site) {
  static const std::regex kReference(R"re((?:href|src|xlink:href)="([^"]*)")re");
  LinkCheck check;
  for (const auto& entry : fs::recursive_directory_iterator(site)) {
    if (entry.path().extension() != ".html") continue;
    const std::string html = ReadWholeFile(entry.path());
    for (std::sregex_iterator it(html.begin(), html.end(), kReference), end; it != end; ++it) {
      const std::string link = (*it)[1];
      ++check.Checked;
      const std::size_t hash = link.find('#');
      const std::string file = PercentDecoded(link.substr(0, hash));
      const fs::path target = file.empty() ? entry.path() : entry.path().parent_path() / file;
      const std::string fragment = hash == std::string::npos ? "" : link.substr(hash + 1);
      const bool inside =
          fs::weakly_canonical(target).string().starts_with(fs::weakly_canonical(site).string());
      const bool resolves =
          inside && fs::is_regular_file(target) &&
          (fragment.empty() ||
           ReadWholeFile(target).find("id=\"" + fragment + "\"") != std::string::npos);
      if (!resolves) check.Broken.push_back(entry.path().filename().string() + ": " + link);
    }
  }
  return check;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Cancels once the export has written some pages.
class CancelAfter final : public TaskProgress {
 public:
  explicit CancelAfter(std::size_t steps) : steps_(steps) {}
  void Step(std::size_t done, std::size_t, const std::string&) override { done_ = done; }
  bool Cancelled() const override { return done_ >= steps_; }

 private:
  std::size_t steps_;
  std::size_t done_ = 0;
};

TEST(LibrarySite, EveryLinkAndFileReferenceOfTheDemoSiteResolves) {
  TempFolder folder;
  SilentProgress progress;
  const ExportResult report = WriteLibrarySite(ReadPublishSource(KALVARO_DEMO_LIBRARY),
                                               (folder / "site").string(), progress);
  EXPECT_EQ(report.Pages, 6U);
  EXPECT_TRUE(report.Faults.empty()) << report.Faults.front();
  const LinkCheck check = CheckLinks(folder / "site");
  EXPECT_GT(check.Checked, 40U);
  EXPECT_TRUE(check.Broken.empty()) << check.Broken.front();
  // The sub-model links of Top's drawing.
  const std::string top = ReadWholeFile(folder / "site/models/Top.html");
  EXPECT_NE(top.find("<a class=\"sub\" href=\"Counter4.html\">"), std::string::npos);
  EXPECT_NE(top.find("<a class=\"sub\" href=\"FullAdder.html\">"), std::string::npos);
}

TEST(LibrarySite, NamesAndTextsFromModelsShowAsTextAndLinkToSafeFiles) {
  TempFolder folder;
  SilentProgress progress;
  const fs::path site = folder / "site";
  WriteLibrarySite(ReadPublishSource(OddLibrary(folder)), site.string(), progress);
  EXPECT_EQ(Names(site / "models"),
            (std::vector<std::string>{"Top.html", "_i_Odd____100___.html"}));
  const LinkCheck check = CheckLinks(site);
  EXPECT_TRUE(check.Broken.empty()) << check.Broken.front();

  const std::string index = ReadWholeFile(site / "index.html");
  EXPECT_NE(index.find("&lt;i&gt;Odd&amp;&#39;&quot; 100%#?"), std::string::npos);
  EXPECT_NE(index.find("Group &lt;&amp;&gt;"), std::string::npos);
  const std::string top = ReadWholeFile(site / "models/Top.html");
  EXPECT_NE(top.find("href=\"_i_Odd____100___.html\""), std::string::npos);
  EXPECT_NE(top.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  const std::string odd = ReadWholeFile(site / "models/_i_Odd____100___.html");
  for (const std::string& page : {index, top, odd}) {
    EXPECT_EQ(page.find("<i>Odd"), std::string::npos);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  }
  const std::string script = ReadWholeFile(site / "search-index.js");
  EXPECT_EQ(script.find("<script>"), std::string::npos);
  EXPECT_NE(script.find("\\u003cscript>alert(1)\\u003c/script>"), std::string::npos);
}

// Where the group that opens at start closes.
std::size_t GroupEnd(const std::string& page, std::size_t start) {
  int depth = 0;
  for (std::size_t at = start; at < page.size(); ++at) {
    if (page.compare(at, 3, "<g ") == 0 || page.compare(at, 3, "<g>") == 0)
      ++depth;
    else if (page.compare(at, 4, "</g>") == 0 && --depth == 0)
      return at;
  }
  return std::string::npos;
}

// The drawings of a page as DrawSitePage and DrawSiteSymbol write them, named for the model
// with their painting hidden: the page drawing's hidden group holds every text it paints and
// closes just before the part areas.
void ExpectNamedDrawings(const std::string& page, const std::string& name) {
  const std::size_t named = page.find("<svg role=\"group\" aria-label=\"Drawing of " + name + "\"");
  ASSERT_NE(named, std::string::npos);
  const std::size_t hidden = page.find("<g aria-hidden=\"true\">", named);
  const std::size_t hiddenEnd = GroupEnd(page, hidden);
  ASSERT_NE(hiddenEnd, std::string::npos);
  EXPECT_EQ(page.compare(hiddenEnd, 21, "</g>\n<g class=\"hits\">"), 0)
      << page.substr(hiddenEnd, 100);
  EXPECT_LT(hidden, page.find("<text", named));
  EXPECT_GT(page.find("<text", hiddenEnd), page.find("</svg>", hiddenEnd))
      << "a text among the part areas";
  EXPECT_NE(page.find("<svg role=\"img\" aria-label=\"Block symbol of " + name + "\""),
            std::string::npos);
}

TEST(LibrarySite, DrawingsAreNamedWithTheirPaintingHiddenAndSmallLinksGrown) {
  TempFolder folder;
  SilentProgress progress;
  WriteLibrarySite(ReadPublishSource(KALVARO_DEMO_LIBRARY), (folder / "demo").string(), progress);
  for (const std::string& file : Names(folder / "demo/models")) {
    SCOPED_TRACE(file);
    ExpectNamedDrawings(ReadWholeFile(folder / "demo/models" / file),
                        file.substr(0, file.size() - std::string(".html").size()));
  }
  // Top's link to the odd model is 20 x 10 pixels.
  WriteLibrarySite(ReadPublishSource(OddLibrary(folder)), (folder / "odd").string(), progress);
  static const std::regex kGrownLink(
      R"re(<a class="sub" href="_i_Odd____100___.html"><rect class="pad" [^>]* width="24" height="24"/><rect class="hit" id="c0" [^>]* width="20" height="10">)re");
  EXPECT_TRUE(std::regex_search(ReadWholeFile(folder / "odd/models/Top.html"), kGrownLink));
}

TEST(LibrarySite, AFolderOfOtherFilesIsRefusedAndKept) {
  TempFolder folder;
  fs::create_directory(folder / "mine");
  WriteFileAtomically(folder / "mine/notes.txt", "keep me");
  SilentProgress progress;
  EXPECT_THROW(WriteLibrarySite(ReadPublishSource(KALVARO_DEMO_LIBRARY), (folder / "mine").string(),
                                progress),
               FileError);
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"mine"});
  EXPECT_EQ(Names(folder / "mine"), std::vector<std::string>{"notes.txt"});
}

// Raises a signal in the middle of the export, once some pages are written.
class SignalAfter final : public TaskProgress {
 public:
  SignalAfter(std::size_t steps, int signal) : steps_(steps), signal_(signal) {}
  void Step(std::size_t done, std::size_t, const std::string&) override {
    if (done == steps_) std::raise(signal_);
  }
  bool Cancelled() const override { return false; }

 private:
  std::size_t steps_;
  int signal_;
};

std::vector<std::string> HiddenWorkFolders(const fs::path& parent) {
  std::vector<std::string> names;
  for (const std::string& name : Names(parent))
    if (SiteFolder::IsWorkFolderName(name.c_str())) names.push_back(name);
  return names;
}

// Interrupted (Ctrl-C, a kill request): the hidden folder goes at once and the earlier site
// stays. Killed outright (no handler runs): the next export removes what was left.
TEST(LibrarySiteDeathTest, AnInterruptedExportLeavesTheEarlierSiteAndNoHiddenFolder) {
  // The child is a fork, so that it writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  TempFolder folder;
  const fs::path site = folder / "site";
  const PublishSource demo = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  SilentProgress progress;
  WriteLibrarySite(demo, site.string(), progress);
  const auto written = FolderContents(site);
  for (const int signal : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          TemporaryFiles::RemoveOnSignals();
          SignalAfter interrupt(3, signal);
          WriteLibrarySite(demo, site.string(), interrupt, 1);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"site"});
    EXPECT_EQ(FolderContents(site), written);
  }
  EXPECT_EXIT(
      {
        SignalAfter kill(3, SIGKILL);
        WriteLibrarySite(demo, site.string(), kill, 1);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(HiddenWorkFolders(folder.Path()).size(), 1U) << "left by the killed export";
  EXPECT_EQ(FolderContents(site), written);
  WriteLibrarySite(demo, site.string(), progress);
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"site"});
  EXPECT_EQ(FolderContents(site), written);
}

// The message of an export into site that must be refused; empty (a failure) when it was not.
std::string Refusal(const PublishSource& source, const fs::path& site) {
  SilentProgress progress;
  try {
    WriteLibrarySite(source, site.string(), progress);
  } catch (const FileError& error) {
    return error.what();
  }
  ADD_FAILURE() << "the site was replaced";
  return {};
}

// A file the user put into an earlier site is neither deleted nor left behind unsaid: the
// export is refused naming it, and the site stays as it was.
TEST(LibrarySite, AFileAddedToAnEarlierSiteIsNamedAndKept) {
  TempFolder folder;
  const fs::path site = folder / "site";
  const PublishSource demo = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  SilentProgress progress;
  WriteLibrarySite(demo, site.string(), progress);
  WriteFileAtomically(site / "my-notes.txt", "mine");
  WriteFileAtomically(site / "models/more-notes.txt", "mine too");
  const auto before = FolderContents(site);
  const std::string refused = Refusal(demo, site);
  EXPECT_NE(refused.find(site.string() + ": holds files that no site export wrote "
                                         "(\"models/more-notes.txt\", \"my-notes.txt\")"),
            std::string::npos)
      << refused;
  EXPECT_EQ(FolderContents(site), before);
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"site"});
}

// A site written before the marker listed its files: its pages are known by their place, a
// file of the user's is still named and kept.
TEST(LibrarySite, AnEarlierSiteWithoutAListKnowsItsPagesByTheirPlace) {
  TempFolder folder;
  const fs::path site = folder / "site";
  const PublishSource demo = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  SilentProgress progress;
  WriteLibrarySite(demo, site.string(), progress);
  WriteFileAtomically(site / SiteFolder::kMarkerName,
                      "This folder is a library site written by Kalvaro. The next site export "
                      "into it\nreplaces the whole folder.\n");
  WriteFileAtomically(site / "models/Gone.html", "a page of a model since removed");
  WriteFileAtomically(site / "my-notes.txt", "mine");
  const std::string refused = Refusal(demo, site);
  EXPECT_NE(refused.find("(\"my-notes.txt\")"), std::string::npos) << refused;
  EXPECT_TRUE(fs::exists(site / "my-notes.txt"));
  fs::remove(site / "my-notes.txt");
  WriteLibrarySite(demo, site.string(), progress);
  EXPECT_FALSE(fs::exists(site / "models/Gone.html"));
}

// A second export replaces the first whole; a cancelled or failed one leaves the site as it
// was and nothing beside it.
TEST(LibrarySite, AnEarlierSiteIsReplacedOnlyByAComplete) {
  TempFolder folder;
  const fs::path site = folder / "site";
  const PublishSource demo = ReadPublishSource(KALVARO_DEMO_LIBRARY);
  SilentProgress progress;
  // The site of another library first: its pages of models the demo does not have go.
  {
    TempFolder other;
    WriteLibrarySite(ReadPublishSource(OddLibrary(other)), site.string(), progress);
  }
  WriteLibrarySite(demo, site.string(), progress);
  const auto written = FolderContents(site);
  WriteLibrarySite(demo, (folder / "fresh").string(), progress);
  EXPECT_EQ(FolderContents(folder / "fresh"), written);
  fs::remove_all(folder / "fresh");

  CancelAfter cancel(2);
  EXPECT_TRUE(WriteLibrarySite(demo, site.string(), cancel, 1).Cancelled);
  EXPECT_EQ(FolderContents(site), written);
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"site"});

  testing::FaultyFileSystem disk;
  for (const std::size_t call : std::vector<std::size_t>{1, 2, 5, 20, 60}) {
    SCOPED_TRACE(call);
    disk.FailAt(call, std::errc::no_space_on_device);
    EXPECT_THROW(WriteLibrarySite(demo, site.string(), progress, 1), FileError);
    EXPECT_EQ(FolderContents(site), written);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"site"});
  }
}

}  // namespace
}  // namespace kalvaro
