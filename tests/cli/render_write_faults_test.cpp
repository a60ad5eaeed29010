// render with a failure injected at each file call in turn: an older picture of that name
// stays as it was or the new one is whole, no hidden file stays behind, and the message
// names the picture and the system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "cli_runner.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "support/faulty_file_system.h"
#include "support/model_file_builder.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::FaultyFileSystem;
using kalvaro::testing::InjectedError;
using kalvaro::testing::InjectedErrors;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::TempFolder;
using kalvaro::testing::TemporaryLeftovers;
using testing::CliResult;
using testing::RunWithInput;

struct FormatRow {
  const char* name;
  const char* file;
  // Only the opening bytes are compared, as the rest depends on the drawing.
  const char* start;  // of every whole picture of the format
};

class RenderWriteFaults : public ::testing::TestWithParam<std::tuple<FormatRow, InjectedError>> {};

TEST_P(RenderWriteFaults, KeepTheOlderPictureOrWriteTheNewOneWhole) {
  const auto& [format, fault] = GetParam();
  // The expected wording comes from the standard library for the same error code, so the test does
  // not depend on one system's phrasing.
  const std::string reason = std::make_error_code(fault.error).message();
  TempFolder root;
  const fs::path model = root.Path() / "page.mod";
  // Written before the faulty file system exists, so no injected failure can touch the input.
  WriteFileAtomically(model, ModelFileBuilder()
                                 .UsedModel("page")
                                 .Schematic("5,0,0,0,0,0,200,100,0,0,0,0,0,0,0,0,0")
                                 .Schematic("0;5;20,20,0,0;0,0,0;0;")
                                 .Schematic("1;1;10,50;100,50;")
                                 .Schematic("BOX,1,20,10;601,1;0,0;1,65280,0,0,0;0,0,20,10;")
                                 .Bytes());
  const fs::path picture = root.Path() / format.file;
  FaultyFileSystem files;
  // The number of file calls is not known beforehand, so the loop has no upper bound: if render
  // makes four calls, rounds 1 to 4 each fail one and round 5 runs through and ends it.
  for (std::size_t call = 1;; ++call) {
    SCOPED_TRACE("failing call " + std::to_string(call));
    // Each round starts from the same older picture, put in place before the next failure is
    // armed.
    WriteFileAtomically(picture, "older picture");
    files.FailAt(call, fault.error);
    const CliResult result = RunWithInput({"render", model.string(), "-o", picture.string()}, "");
    // Asked before FailAt is called again, so the answer belongs to this run of render.
    const bool failed = files.Failed();
    // Rounds count from 1, so 0 is no round's call; the checks below and the next round's setup
    // need file calls that work.
    files.FailAt(0, fault.error);
    EXPECT_EQ(TemporaryLeftovers(root.Path()), std::vector<std::string>{});
    const std::string bytes = ReadWholeFile(picture);
    if (!failed) {
      EXPECT_EQ(result.Code, 0) << result.Err;
      EXPECT_TRUE(bytes.starts_with(format.start)) << bytes.substr(0, 20);
      // A first round without a failure would mean that nothing was ever injected, and the test
      // would have shown nothing.
      EXPECT_GT(call, 1u);
      break;
    }
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(bytes, "older picture");
    EXPECT_NE(result.Err.find(picture.string()), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find(reason), std::string::npos) << result.Err;
    // One broken round is enough; going on could repeat the same messages without end.
    if (::testing::Test::HasFailure()) break;
  }
}

// Each format is paired with each injected error. The hex escape ends before the P, which is not a
// hex digit.
INSTANTIATE_TEST_SUITE_P(
    Formats, RenderWriteFaults,
    ::testing::Combine(::testing::Values(FormatRow{"Png", "page.png", "\x89PNG"},
                                         FormatRow{"Svg", "page.svg", "<?xml"},
                                         FormatRow{"Pdf", "page.pdf", "%PDF"}),
                       ::testing::ValuesIn(InjectedErrors())),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace kalvaro::cli
