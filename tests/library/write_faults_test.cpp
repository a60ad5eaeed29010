// Every command that writes, with a failure injected at each file call in turn: whatever call
// fails, the files on disk and the open library stay as they were, no hidden file stays
// behind, and the user is told which file and why.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "library/import_dialog_logic.h"
#include "library/library_session.h"
#include "library/working_folder.h"
#include "library_fixture.h"
#include "support/faulty_file_system.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::PrintTo;
using testing::FaultyFileSystem;
using testing::FolderContents;
using testing::InjectedError;
using testing::InjectedErrors;
using testing::LibraryOf;
using testing::ModelUsing;
using testing::RecordingObserver;
using testing::Spill;
using testing::TemporaryLeftovers;
using testing::TreeShape;

// A library open from the user's folder, changed since it was saved; its working folder lies
// in a temp folder of its own, so that every folder made there can be seen.
struct World {
  World() {
    fs::create_directories(Disk() / "import");
    fs::create_directories(Temp());
    session = std::make_unique<LibrarySession>(prompts, std::make_unique<WorkingFolder>(Temp()));
    session->SetEvents(&sessionEvents);
    Spill(Disk() / "gates.mtr", LibraryOf({{"and.mod", ModelUsing("and", {"half"})},
                                           {"or.mod", ModelUsing("or")},
                                           {"half.mod", ModelUsing("half")},
                                           {kTreeFileName, "Gates\r\n\tand.mod\r\n\tor.mod\r\n"}}));
    session->OpenLibrary(DiskPath("gates.mtr"));
    session->SetModified(true);
  }

  fs::path Root() const { return fs::path(root.path().toStdString()); }
  fs::path Disk() const { return Root() / "disk"; }  // the user's files
  fs::path Temp() const { return Root() / "temp"; }  // where working folders are made
  std::string DiskPath(const std::string& name) const { return PathToUtf8(Disk() / name); }
  QModelIndex Entry(const std::string& text) const {
    return session->Tree().FindText(QString::fromStdString(text));
  }

  QTemporaryDir root;
  ScriptedUserPrompts prompts;
  LibraryEvents sessionEvents;
  RecordingObserver observer{sessionEvents};
  std::unique_ptr<LibrarySession> session;
};

// All a user could see of the open library and of the disk.
struct Seen {
  std::string path;
  bool modified = false;
  std::vector<std::string> settings;
  std::vector<std::string> tree;
  std::string folderPath;
  std::vector<std::pair<std::string, std::string>> folder;
  std::vector<std::pair<std::string, std::string>> disk;
  std::vector<std::pair<std::string, std::string>> temp;  // the working folders, nothing else
  std::size_t events = 0;
  friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look(const World& world) {
  const LibrarySession& session = *world.session;
  return {session.LibraryPath(),
          session.Modified(),
          SettingsLines(session.Settings()),
          TreeShape(session.Tree()),
          PathToUtf8(session.Folder().Path()),
          FolderContents(session.Folder().Path()),
          FolderContents(world.Disk()),
          FolderContents(world.Temp()),
          world.observer.events.size()};
}

struct CommandRow {
  const char* name;
  std::function<void(World&)> prepare;  // before the state is taken
  std::function<void(World&)> run;
  std::vector<std::string> named;          // the message names one of these
  std::function<bool(const World&)> done;  // what the command did when nothing failed
};

std::vector<CommandRow> Commands() {
  return {
      // A second library replacing a file in another letter case, adding one, keeping the rest.
      {"Open",
       [](World& w) {
         Spill(w.Disk() / "second.mtr", LibraryOf({{"AND.MOD", ModelUsing("AND")},
                                                   {"new.mod", ModelUsing("new")},
                                                   {kTreeFileName, "AND.MOD\r\nnew.mod\r\n"}}));
       },
       [](World& w) { w.session->OpenLibrary(w.DiskPath("second.mtr")); },
       {"second.mtr"},
       [](const World& w) {
         return w.session->LibraryPath() == w.DiskPath("second.mtr") &&
                w.session->Folder().List().Names() ==
                    std::vector<std::string>{"AND.MOD", "half.mod", kTreeFileName, "new.mod",
                                             "or.mod"};
       }},
      {"Save",
       [](World&) {},
       [](World& w) { w.session->Save(); },
       {"gates.mtr"},
       [](const World& w) { return !w.session->Modified(); }},
      {"SaveAs",
       [](World&) {},
       [](World& w) {
         w.prompts.Choose(w.DiskPath("copy.mtr"));
         w.session->SaveAs();
       },
       {"copy.mtr", kTreeFileName},
       [](const World& w) { return w.session->LibraryPath() == w.DiskPath("copy.mtr"); }},
      // A model file nothing reaches, for Refresh to delete.
      {"Refresh",
       [](World& w) { w.session->Folder().WriteFile("spare.mod", ModelUsing("spare")); },
       [](World& w) { w.session->Refresh(); },
       {"spare.mod"},
       [](const World& w) { return !w.session->Folder().HasFile("spare.mod"); }},
      {"Import",
       [](World& w) { Spill(w.Disk() / "import" / "AND.MOD", ModelUsing("imported")); },
       [](World& w) {
         ImportDialogLogic logic(*w.session);
         w.prompts.Choose(w.DiskPath("import")).AnswerWith(Answer::Yes);
         logic.ChooseFolder();
         logic.Ok("AND.MOD");
       },
       {"AND.MOD", "and.mod"},
       [](const World& w) {
         return w.session->ReadStoredFile("AND.MOD") == ModelUsing("imported") &&
                !w.session->Folder().List().Find("and.mod").value_or("").starts_with("and");
       }},
      // An extracted model replacing a file already there.
      {"Extract",
       [](World& w) { Spill(w.Disk() / "and.mod", "an older extract"); },
       [](World& w) {
         w.prompts.Choose(PathToUtf8(w.Disk())).AnswerWith(Answer::Yes);
         w.session->ExtractModel(w.Entry("and.mod"));
       },
       {"and.mod"},
       [](const World& w) {
         return testing::Slurp(w.Disk() / "and.mod") == ModelUsing("and", {"half"});
       }},
  };
}

using ErrorRow = InjectedError;

class WriteFaults : public ::testing::TestWithParam<std::tuple<CommandRow, ErrorRow>> {};

TEST_P(WriteFaults, LeaveTheDiskAndTheOpenLibraryAsTheyWereAndSayWhy) {
  const auto& [command, fault] = GetParam();
  const std::string reason = ReasonOf(std::make_error_code(fault.error));
  FaultyFileSystem files;
  for (std::size_t call = 1;; ++call) {
    SCOPED_TRACE("failing call " + std::to_string(call));
    World world;
    command.prepare(world);
    const Seen before = Look(world);
    world.prompts.Clear();
    files.FailAt(call, fault.error);
    command.run(world);
    const bool failed = files.Failed();
    const std::string failedCall(files.FailedCall());
    files.FailAt(0, fault.error);
    EXPECT_EQ(TemporaryLeftovers(world.Root()), std::vector<std::string>{});
    // The folder of the library replaced is only cleaned up: the work is done when its
    // removal fails, and the folder is swept at a later start.
    const bool cleanUpOnly = failedCall == "RemoveAll";
    if (!failed || cleanUpOnly) {
      EXPECT_TRUE(command.done(world));
      for (const PromptRecord& record : world.prompts.Records())
        EXPECT_NE(record.Kind, PromptRecord::PromptKind::Error) << record.Text;
      EXPECT_GT(call, 1u);
      if (cleanUpOnly) continue;
      break;
    }
    EXPECT_TRUE(Look(world) == before);
    std::vector<std::string> errors;
    for (const PromptRecord& record : world.prompts.Records())
      if (record.Kind == PromptRecord::PromptKind::Error) errors.push_back(record.Text);
    ASSERT_EQ(errors.size(), 1u) << "no message, or more than one";
    const std::string& message = errors.front();
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    bool named = false;
    for (const std::string& name : command.named)
      named = named || message.find(name) != std::string::npos;
    EXPECT_TRUE(named) << message;
    if (::testing::Test::HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteFaults,
                         ::testing::Combine(::testing::ValuesIn(Commands()),
                                            ::testing::ValuesIn(InjectedErrors())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kalvaro
