// File > Export... over a file that is already there: a failing disk at any call, a link and
// a write-protected file. Every format and size choice writes through the same path, so
// each is swept.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "library/user_prompts.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/write_protection.h"
#include "support/faulty_file_system.h"
#include "viewer/dialogs/export_dialog.h"
#include "viewer/sheet/export_page.h"
#include "viewer/sheet/page_export.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::InjectedErrors;
using testing::TemporaryLeftovers;

// Plain text and no picture in any format, so a finished export can never equal it; comparing the
// whole file tells a kept file from a replaced one.
constexpr char kOlder[] = "the older picture, which must survive";

Page TestPage() {
  return testing::ExportTestPage();
}

ViewSettings Settings() {
  return testing::ExportTestSettings();
}

struct ChoiceRow {
  const char* name;
  const char* file;
  ExportSize size;
};

// Three formats times three sizes give nine rows, and the whole sweep runs for each.
std::vector<ChoiceRow> Choices() {
  std::vector<ChoiceRow> rows;
  for (const char* file : {"old.png", "old.svg", "old.pdf"}) {
    rows.push_back({"ViewZoom", file, ExportSize::ViewZoom});
    rows.push_back({"FitPaper", file, ExportSize::FitPaper});
    rows.push_back({"GivenSize", file, ExportSize::GivenSize});
  }
  return rows;
}

// Builds the test's name from both parts: "old.png" with "ViewZoom" gives "PngViewZoom". Without
// the ending, the three formats would share names, which GoogleTest refuses.
std::string RowName(const ChoiceRow& row) {
  std::string ending = fs::path(row.file).extension().string().substr(1);
  // Plain arithmetic on the letters, which needs an ending that starts with a small letter, as the
  // three in Choices() do.
  ending[0] = static_cast<char>(ending[0] - 'a' + 'A');
  return ending + row.name;
}

class ExportOverAFile : public ::testing::TestWithParam<ChoiceRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    target_ = fs::path(dir_.path().toStdString()) / GetParam().file;
  }

  // Gives nothing on success and the message on failure. The pixel size is set in every row,
  // though only the given size makes use of it.
  std::optional<std::string> Export() const {
    ExportOptions options;
    options.Size = GetParam().size;
    options.Pixels = QSize(300, 200);
    const std::string path = target_.string();
    return ExportPage(path, *PictureFormatOf(path), options, page_, Settings());
  }

  QTemporaryDir dir_;
  fs::path target_;
  Page page_ = TestPage();
};

// Each call of the write fails in turn, with each error a disk gives: the older file stays
// byte for byte, the message names the file and the reason, and no hidden file is left.
TEST_P(ExportOverAFile, AFailingDiskLeavesTheOlderFile) {
  FaultyFileSystem disk;
  std::size_t call = 1;
  // The loop has no fixed end, because the number of calls differs by format. If a write takes
  // five calls, turns 1 to 5 fail and turn 6 is never reached by the fault, so the export succeeds
  // and the test returns.
  for (;; ++call) {
    for (const testing::InjectedError& injected : InjectedErrors()) {
      // The older file is put back before the fault is set, so each attempt starts from the same
      // contents.
      WriteFileAtomically(target_, kOlder);
      disk.FailAt(call, injected.error);
      const std::optional<std::string> message = Export();
      if (!disk.Failed()) {
        EXPECT_FALSE(message.has_value()) << *message;
        // Guards against an empty sweep: if not even the first call could be made to fail, the
        // export would succeed at once and nothing would have been tested.
        EXPECT_GT(call, 1U);
        return;
      }
      // Adds the failing call and the error to each failure below, without which a report from
      // inside the loop could not be placed.
      SCOPED_TRACE(std::string(disk.FailedCall()) + " failing with " + injected.name);
      ASSERT_TRUE(message.has_value());
      EXPECT_NE(message->find(target_.string()), std::string::npos) << *message;
      EXPECT_NE(message->find(ReasonOf(std::make_error_code(injected.error))), std::string::npos)
          << *message;
      EXPECT_EQ(ReadWholeFile(target_), kOlder);
      EXPECT_EQ(TemporaryLeftovers(target_.parent_path()), std::vector<std::string>{});
    }
  }
}

TEST_P(ExportOverAFile, ALinkAtTheTargetIsReplacedAndItsFileKept) {
  const fs::path elsewhere = target_.parent_path() / "elsewhere.bin";
  WriteFileAtomically(elsewhere, kOlder);
  // SetUp only composes the target's path, so the name is still free for the link. The export must
  // put a regular file in the link's place and not write through it into elsewhere.bin.
  fs::create_symlink(elsewhere, target_);
  ASSERT_EQ(Export(), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(target_));
  EXPECT_NE(ReadWholeFile(target_), kOlder);
  EXPECT_EQ(ReadWholeFile(elsewhere), kOlder);
}

INSTANTIATE_TEST_SUITE_P(Choices, ExportOverAFile, ::testing::ValuesIn(Choices()),
                         [](const auto& info) { return RowName(info.param); });

// The dialog asks before it replaces a file its owner made read-only, whatever the folder
// allows, and "No" keeps the file and the dialog.
struct ProtectedRow {
  const char* name;
  Answer answer;
  // Expected both for the file and for the dialog: it closes as accepted exactly when the file was
  // replaced.
  bool replaced;
};

class ExportOverAWriteProtectedFile : public ::testing::TestWithParam<ProtectedRow> {};

TEST_P(ExportOverAWriteProtectedFile, AsksFirst) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path target = fs::path(dir.path().toStdString()) / "kept.png";
  WriteFileAtomically(target, kOlder);
  // Comes after the writing and takes the write permission from everyone. The folder stays
  // writable, so replacing the file by a rename would still work, and only the question protects
  // it.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Page page = TestPage();
  const ViewSettings settings = Settings();
  ScriptedUserPrompts prompts;
  prompts.AnswerWith(GetParam().answer);
  ExportDialog dialog(page, settings, prompts);
  dialog.SetFilePath(QString::fromStdString(target.string()));

  dialog.accept();

  // Compares the whole list, so a second question or an additional error fails as well.
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{ReplaceWriteProtectedQuestion(target.string())});
  EXPECT_EQ(ReadWholeFile(target) != kOlder, GetParam().replaced);
  EXPECT_EQ(dialog.result() == QDialog::Accepted, GetParam().replaced);
}

// Cancel must act like No: the file is kept and the dialog stays.
INSTANTIATE_TEST_SUITE_P(Answers, ExportOverAWriteProtectedFile,
                         ::testing::Values(ProtectedRow{"Yes", Answer::Yes, true},
                                           ProtectedRow{"No", Answer::No, false},
                                           ProtectedRow{"Cancel", Answer::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
