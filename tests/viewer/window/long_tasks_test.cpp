// The long library commands run their file work on a worker thread: the window's event loop
// goes on meanwhile, a task that runs past 300 ms shows a progress dialog, and a cancelled
// open leaves the library on show as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/files/file_bytes.h"
#include "model/formats/library_file.h"
#include "viewer/check/library_check_panel.h"
#include "viewer/find/library_find_panel.h"
#include "viewer/window/main_window_fixture.h"
#include "viewer/window/threaded_task_runner.h"

namespace kalvaro::testing {
namespace {

// Waits on a worker thread; gives up after a while so that a fault fails the test, not the run.
void WaitOnWorker(const std::function<bool()>& done) {
  // Polls every 2 ms for at most 10 seconds and returns without a word when time runs out, so
  // callers have to test the outcome themselves.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class LongTasks : public MainWindowTest {
 protected:
  LongTasks() {
    watch_.setInterval(5);
    // The timer belongs to the window's thread and ticks when that thread's event loop runs. A
    // command that blocked the thread would leave the tick count at zero.
    QObject::connect(&watch_, &QTimer::timeout, [this] {
      if (held_) ++ticksWhileHeld_;
      if (onDialog_ && Dialog() != nullptr) {
        // Taken out and cleared before the call, so act runs once even if it spins the loop and
        // the timer ticks again. The explicit null is needed because a moved-from std::function
        // has no specified state.
        std::function<void(QProgressDialog&)> act = std::move(onDialog_);
        onDialog_ = nullptr;
        act(*Dialog());
      }
    });
    watch_.start();
  }

  QProgressDialog* Dialog() const {
    for (auto* dialog : window->findChildren<QProgressDialog*>())
      if (dialog->isVisible()) return dialog;
    return nullptr;
  }

  // Each work waits on its worker until the window's loop has run a tick of the test's timer.
  void HoldUntilTheLoopRuns() {
    window->Tasks().SetWorkGate([this] {
      // Reset before held_ is raised, so ticks counted during an earlier work do not pass for
      // ticks of this one.
      ticksWhileHeld_ = 0;
      held_ = true;
      WaitOnWorker([this] { return ticksWhileHeld_ > 0; });
      ++heldWorks_;
      // Counts a work only if the loop ticked during it. After a timed-out wait this stays behind
      // heldWorks_, which is how a blocked loop shows in the test.
      if (ticksWhileHeld_ > 0) ++worksSeenByLoop_;
      held_ = false;
    });
  }

  // Each work waits until the progress dialog shows; act then does what the user would.
  void HoldUntilTheDialog(std::function<void(QProgressDialog&)> act) {
    release_ = false;
    // Release follows act, so the work cannot finish and take the dialog away while act is still
    // using it. Once set, release_ stays true and later works pass the gate at once.
    onDialog_ = [this, act = std::move(act)](QProgressDialog& dialog) {
      act(dialog);
      release_ = true;
    };
    window->Tasks().SetWorkGate([this] { WaitOnWorker([this] { return release_.load(); }); });
  }

  std::string SecondLibrary() {
    return PutLibrary("second.mtr",
                      {{"xor.mod", ModelFile("xor")}, {"ListModel.tre", "Other\r\n\txor.mod\r\n"}});
  }

  std::map<std::string, std::string> FolderFiles() const {
    std::map<std::string, std::string> files;
    const WorkingFolder& folder = window->Doc().Session().Folder();
    const FileNameIndex listing = folder.List();
    for (const std::string& name : listing.Names())
      files[name] = folder.ReadFile(name);
    return files;
  }

  // Names of the folders directly inside the scratch folder. Comparing two such sets shows whether
  // a command left a folder behind.
  std::set<std::string> ScratchFolders() const {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(Scratch()))
      if (item.is_directory()) names.insert(item.path().filename().string());
    return names;
  }

  QTimer watch_;
  std::function<void(QProgressDialog&)> onDialog_;
  // These three are shared between the worker and the window's thread, hence atomic. onDialog_ is
  // touched on the window's thread alone.
  std::atomic<bool> release_ = false;
  std::atomic<bool> held_ = false;
  std::atomic<int> ticksWhileHeld_ = 0;
  int heldWorks_ = 0;
  int worksSeenByLoop_ = 0;
};

TEST_F(LongTasks, ALongOpenShowsTheProgressDialogWithCancel) {
  OpenGatesLibrary();
  const std::string second = SecondLibrary();
  QString label;
  bool cancel = false;
  HoldUntilTheDialog([&](QProgressDialog& dialog) {
    label = dialog.labelText();
    cancel = dialog.findChild<QPushButton*>() != nullptr;
  });

  window->Editor().OpenLibraryFile(QString::fromStdString(second));

  EXPECT_EQ(label.toStdString(), "Opening " + second);
  EXPECT_TRUE(cancel);
  // The open has ended by now, so no dialog may still be visible.
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(window->Doc().Session().LibraryPath(), second);
  EXPECT_EQ(SelectedText(), "xor.mod");
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(LongTasks, ACancelledOpenLeavesThePreviousLibraryOnShow) {
  const std::string first = OpenGatesLibrary();
  Trigger("ShowGrideLine");  // a change: the flag is set
  ASSERT_TRUE(window->Doc().Session().Modified());
  // From here to the folder set, everything the open could disturb is recorded before it starts.
  // The second library is made later, but it is a file and so does not alter the set of folders.
  const auto lines = window->Doc().Session().Tree().Lines();
  const QString caption = Caption();
  const std::string shown = window->Doc().CurrentModelName();
  const std::filesystem::path folder = window->Doc().Session().Folder().Path();
  const auto files = FolderFiles();
  const auto folders = ScratchFolders();
  // The click comes while the work is held at the gate, so the cancel is already made when the
  // work goes on.
  HoldUntilTheDialog([](QProgressDialog& dialog) { dialog.findChild<QPushButton*>()->click(); });

  EXPECT_FALSE(window->Doc().Session().OpenLibrary(SecondLibrary()));

  EXPECT_EQ(window->Doc().Session().LibraryPath(), first);
  EXPECT_EQ(window->Doc().Session().Tree().Lines(), lines);
  EXPECT_EQ(Caption(), caption);
  EXPECT_EQ(window->Doc().CurrentModelName(), shown);
  EXPECT_TRUE(window->Doc().Session().Modified());
  EXPECT_EQ(window->Doc().Session().Folder().Path(), folder);
  EXPECT_EQ(FolderFiles(), files);
  EXPECT_EQ(ScratchFolders(), folders);  // the unpacked folder went
  EXPECT_TRUE(prompts.Records().empty());
}

// Each command's work runs while the window's loop goes on, and the command ends as before.
TEST_F(LongTasks, SaveCheckFindAndRefreshRunWhileTheLoopGoesOn) {
  const std::string path = OpenGatesLibrary();
  window->Checker().FinishOfferedCheck();
  // run starts a command and expect checks its result afterwards. The cases share one window and
  // go in order, so each starts from what the one before left; broken.mod is written in the last.
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<void()> expect;
  };
  const std::vector<Case> cases = {
      {"Save",
       [&] {
         Trigger("ShowGrideLine");
         window->Editor().Save();
       },
       [&] {
         EXPECT_FALSE(window->Doc().Session().Modified());
         // ShowGrideLine starts unchecked, so one trigger turns it on and the saved file has to
         // hold "1" in that settings line.
         EXPECT_EQ(ReadLibraryFile(path).SettingsLines.at(5), "1");
       }},
      {"Find in Library", [&] { window->Finder().FindInLibrary(QStringLiteral("no such part")); },
       [&] { EXPECT_EQ(window->Finder().LibraryDock()->Note(), "No match"); }},
      {"Refresh",
       [&] {
         // No tree entry names this file, so Refresh is expected to remove it from the working
         // folder.
         window->Doc().Session().Folder().WriteFile("lone.mod", ModelFile("lone"));
         window->Editor().Refresh();
       },
       [&] { EXPECT_FALSE(window->Doc().Session().Folder().HasFile("lone.mod")); }},
      {"Check Library",
       [&] {
         window->Doc().Session().Folder().WriteFile("broken.mod", "garbage");
         window->Checker().CheckLibrary();
       },
       [&] {
         ASSERT_GT(window->Checker().Dock()->Findings()->count(), 0);
         EXPECT_TRUE(window->Checker().Dock()->Findings()->item(0)->text().contains("broken.mod"));
       }},
  };
  // Set after the library is open, so that the works counted are those of the cases.
  HoldUntilTheLoopRuns();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heldWorks_ = 0;
    worksSeenByLoop_ = 0;
    c.run();
    // Without this, a command that ran nothing on the worker would pass the next check as 0 == 0.
    EXPECT_GT(heldWorks_, 0);
    EXPECT_EQ(worksSeenByLoop_, heldWorks_);
    c.expect();
    EXPECT_TRUE(prompts.Records().empty());
  }
}

}  // namespace
}  // namespace kalvaro::testing
