/*
 * Exports pictures of a library's models into a folder and reports the ones that failed. RenderAll
 * checks the options, reads the library, lays the command line over its stored settings and passes
 * everything to ExportPictures with a progress object. That object writes to the terminal if there
 * is one and is silent otherwise. Faults of single models come back in the result, and Report
 * turns them into messages and the exit code.
 */
#include "cli/render_all.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <mutex>
#include <optional>

#include "cli/gui_session.h"
#include "cli/render_input.h"
#include "model/text/numbers.h"
#include "publish/pictures/picture_export.h"
#include "publish/publish_source.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kalvaro::cli {
namespace {

// The largest side --fit accepts, in pixels, for width and height alike.
constexpr int kMaxFitSide = 32'000;
constexpr int kMaxJobs = 256;

bool IsTerminal(const std::ostream& stream) {
  // The system calls below ask about stderr itself, so the answer would be wrong for any other
  // stream, such as a string stream or a file.
  if (&stream != &std::cerr) return false;
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

// One line on the terminal, rewritten as the models are drawn and cleared at the end.
class TerminalProgress final : public TaskProgress {
 public:
  explicit TerminalProgress(std::ostream& err) : err_(err) {}
  ~TerminalProgress() override {
    // Wipes the line only if one was written, so a run without steps leaves no control codes
    // behind.
    if (shown_) err_ << "\r\x1b[K" << std::flush;
  }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void Step(std::size_t done, std::size_t total, const std::string& what) override {
    // Models are drawn in parallel, so steps may arrive from several threads; the lock keeps their
    // lines from mixing and guards shown_.
    const std::lock_guard lock(mutex_);
    // The carriage return goes back to the line's start and \\x1b[K erases what is left of a
    // longer line before it.
    err_ << "\r" << done << " of " << total << " models drawn: " << what << "\x1b[K" << std::flush;
    shown_ = true;
  }
  bool Cancelled() const override { return false; }

 private:
  std::ostream& err_;
  std::mutex mutex_;
  bool shown_ = false;
};

PictureFormat FormatOption(const Args& args) {
  const std::string* text = args.Value("format");
  if (text == nullptr) return PictureFormat::Png;
  // PictureFormatOf works on endings, so \"png\" is passed as \".png\". The test for a dot refuses
  // text such as \"a.png\", which would also end in a known format.
  std::optional<PictureFormat> format = PictureFormatOf("." + *text);
  if (!format || text->find('.') != std::string::npos)
    throw UsageError("--format takes png, svg or pdf, not \"" + *text + "\"");
  return *format;
}

std::optional<QSize> FitOption(const Args& args) {
  const std::string* text = args.Value("fit");
  if (text == nullptr) return std::nullopt;
  const std::size_t x = text->find_first_of("xX");
  std::optional<std::int32_t> width, height;
  // Without an x both sides stay empty and fail the check below. \"800x600\" splits at index 3
  // into 800 and 600.
  if (x != std::string::npos) {
    width = TryStrToInt(text->substr(0, x));
    height = TryStrToInt(text->substr(x + 1));
  }
  auto fits = [](std::optional<std::int32_t> side) {
    return side && *side >= 1 && *side <= kMaxFitSide;
  };
  if (!fits(width) || !fits(height))
    throw UsageError("--fit takes WxH, the most pixels across and down, each 1 to " +
                     std::to_string(kMaxFitSide) + " (800x600), not \"" + *text + "\"");
  return QSize(*width, *height);
}

void CheckOptions(const Args& args, const std::string& input) {
  for (const char* single : {"model", "symbol", "against"}) {
    if (args.Value(single) != nullptr)
      throw UsageError(std::string("--all draws every model: it takes no --") + single);
  }
  if (args.Value("zoom") != nullptr && args.Value("fit") != nullptr)
    throw UsageError("--zoom and --fit do not go together");
  // Comes after the option conflicts and before the library is read.
  if (!IsLibraryPath(input)) throw UsageError("--all draws the models of a library: a .mtr INPUT");
}

PictureExportOptions ReadOptions(const Args& args, const std::string& folder) {
  PictureExportOptions options;
  options.Folder = folder;
  options.Format = FormatOption(args);
  options.Fit = FitOption(args);
  options.Symbols = args.Has("symbols");
  // The fallback 0 lies outside 5 to 1000 and so marks the option as not given; the 0 for --jobs
  // below does the same.
  options.SymbolZoom = IntOption(args, "symbol-zoom", 0, 5, 1000);
  // Tests the option itself, not its number, so --symbol-zoom without --symbols is an error for
  // valid zooms too.
  if (args.Value("symbol-zoom") != nullptr && !options.Symbols)
    throw UsageError("--symbol-zoom goes with --symbols");
  options.Threads = static_cast<unsigned>(IntOption(args, "jobs", 0, 1, kMaxJobs));
  return options;
}

// One fault is enough for the bad input exit code, even though the other pictures have been
// written.
int Report(const ExportResult& result, const std::string& folder, Output& output) {
  for (const std::string& fault : result.Faults)
    output.Err << "kalvaro-cli: " << fault << "\n";
  if (result.Faults.empty()) return kExitOk;
  output.Err << "kalvaro-cli: " << result.Faults.size() << " of " << result.Models
             << " models could not be drawn; the others are in " << folder << "\n";
  return kExitBadInput;
}

}  // namespace

// Lists the options that make sense only with --all, so the single-picture path can refuse them.
// An option added to ReadOptions for --all alone belongs here too.
bool HasAllOptions(const Args& args) {
  return args.Has("symbols") || args.Value("format") != nullptr || args.Value("fit") != nullptr ||
         args.Value("jobs") != nullptr || args.Value("symbol-zoom") != nullptr;
}

int RenderAll(const Args& args, const std::string& input, const std::string& folder,
              const std::function<void(ViewSettings&)>& look, Output& output) {
  CheckOptions(args, input);
  PictureExportOptions options = ReadOptions(args, folder);
  const PublishSource source = ReadPublishSource(input);
  options.Settings = source.Settings;
  // The library's zoom is the fallback, so the settings have to be copied in before this line. The
  // look options follow after it and override the stored ones.
  options.Settings.Zoom = IntOption(args, "zoom", options.Settings.Zoom, 1, 1000);
  // With --fit the stored zoom is not needed, so a bad one is let through.
  if (!options.Fit && options.Settings.Zoom <= 0)
    throw Error(input + ": the stored zoom " + std::to_string(options.Settings.Zoom) +
                " is not above 0; give --zoom or --fit");
  look(options.Settings);
  GuiSession gui;
  options.TextDpi = gui.LogicalDpiY();
  SilentProgress silent;
  std::optional<TerminalProgress> terminal;
  if (IsTerminal(output.Err)) terminal.emplace(output.Err);
  // The cast gives both branches the common base type; the two progress classes have no direct
  // conversion to each other.
  TaskProgress& progress = terminal ? static_cast<TaskProgress&>(*terminal) : silent;
  const ExportResult result = ExportPictures(source, options, progress);
  // Clears the progress line before Report writes, or the first fault would land on the same line.
  terminal.reset();
  return Report(result, folder, output);
}

}  // namespace kalvaro::cli
