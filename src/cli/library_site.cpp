/*
 * Writes a static site of a library and reports on it. Run reads the source, picks a progress
 * display by whether stderr is a terminal, and hands both to WriteLibrarySite. The faults it
 * returns are printed after the site is done and decide the exit code.
 */
#include "publish/site/library_site.h"
#include <unistd.h>

#include <iostream>
#include <mutex>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "model/work/task_progress.h"
#include "publish/publish_source.h"

namespace kalvaro::cli {
namespace {

// How far the site is, on one line of a terminal; models are drawn on several threads.
class TerminalProgress final : public TaskProgress {
 public:
  explicit TerminalProgress(std::ostream& err) : err_(err) {}
  // The lock keeps the pieces of one line together when several threads report at once, since they
  // share the stream.
  void Step(std::size_t done, std::size_t total, const std::string&) override {
    const std::lock_guard lock(mutex_);
    // "\r" returns to the start of the line, so each step overwrites the last, as in "site: 3 of
    // 12 models". The newline comes only when done equals total, so later messages start on a
    // fresh line.
    err_ << "\rsite: " << done << " of " << total << " models" << (done == total ? "\n" : "")
         << std::flush;
  }
  bool Cancelled() const override { return false; }

 private:
  std::ostream& err_;
  std::mutex mutex_;
};

bool IsTerminal(const std::ostream& err) {
  // The address is compared because isatty asks about the process's stderr, which says nothing of
  // another stream a caller passed as Err.
  return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
}

int Run(const Args& args, Output& output) {
  const std::string& folder = args.Positionals[1];
  const PublishSource source = ReadPublishSource(args.Positionals[0]);
  // Lives until Run returns, so it spans the whole of WriteLibrarySite.
  GuiSession gui;
  SilentProgress silent;
  TerminalProgress terminal(output.Err);
  // The cast gives both branches the base type; two different derived classes would not compile in
  // one conditional. Redirected output gets the silent one, which keeps the "\r" lines out of
  // logs.
  TaskProgress& progress = IsTerminal(output.Err) ? static_cast<TaskProgress&>(terminal) : silent;
  const ExportResult result = WriteLibrarySite(source, folder, progress);
  for (const std::string& fault : result.Faults)
    output.Err << "kalvaro-cli: " << fault << "\n";
  output.Out << folder << ": a site of " << result.Pages << " models written, "
             << result.Faults.size() << " with faults\n";
  // The site has been written even when this returns kExitBadInput; the code only tells that some
  // models had faults.
  return result.Faults.empty() ? kExitOk : kExitBadInput;
}

}  // namespace

const Command& LibrarySiteCommand() {
  static const Command command{
      {"library", "site"},
      "LIB.mtr DIR",
      "writes a static site of the library: a searchable tree and one page per model",
      "Writes a site that a browser reads straight from the folder, with no server and no\n"
      "network: DIR/index.html shows the tree (groups open and close) and a search over the\n"
      "models, their components, value texts and ports; DIR/models/ holds one page per model\n"
      "with the group path, the page drawing (SVG; a sub-model links to its page, and every\n"
      "component names itself and its kind under the pointer), the block symbol, the ports\n"
      "and the structure by gates, and links to the models it uses and to those that use it.\n"
      "The search index is also written as DIR/search-index.json. Pages suit phone screens\n"
      "and print.\n"
      "The site is made in a hidden folder beside DIR and takes DIR's place only when it is\n"
      "complete. DIR must be new, empty, or a site written by this command: another folder is\n"
      "refused, so nothing of the user's is deleted. A model that cannot be read or drawn gets\n"
      "a page saying why and is named on stderr; the exit code is then 1.\n",
      {},
      {},
      2,
      2,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
