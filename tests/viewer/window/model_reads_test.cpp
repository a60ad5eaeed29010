// How often showing a model reads its file, counted by the kernel's own record of opens.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QSplitter>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// Counts the opens of one file from the moment it is made.
class OpenCounter final {
 public:
  explicit OpenCounter(const std::filesystem::path& file)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, file.c_str(), IN_OPEN);
  }
  ~OpenCounter() {
    if (fd_ >= 0) close(fd_);
  }
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;

  bool Watching() const { return fd_ >= 0; }

  // The opens so far; events are queued as the opens happen, so none is missed.
  int Opens() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t got = read(fd_, buffer.data(), buffer.size());
      if (got <= 0) return opens_;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (event->mask & IN_OPEN) ++opens_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
  int opens_ = 0;
};

class ModelReads : public MainWindowTest {
 protected:
  std::filesystem::path WorkFile(const char* name) {
    return window->Doc().Session().Folder().FilePath(name);
  }
  void Click(const char* entry) {
    window->TreeView()->Select(Entry(entry));
    window->Navigator().ShowSelectedModel();
  }
};

// The page, the block symbol and the tabs all come from one read of the file.
TEST_F(ModelReads, ATreeClickReadsTheModelOnce) {
  OpenGatesLibrary();
  window->Checker().FinishOfferedCheck();  // its reads are not the ones counted here
  Click("or.mod");
  OpenCounter and_(WorkFile("and.mod"));
  OpenCounter half(WorkFile("half.mod"));
  ASSERT_TRUE(and_.Watching());

  Click("and.mod");
  EXPECT_EQ(and_.Opens(), 1);
  EXPECT_EQ(half.Opens(), 0) << "the first tab names the model itself";
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"and", "half"}));
  EXPECT_FALSE(window->BlockSymbol()->Picture().isNull());
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), 3u);
}

// Moving the splitter above the block symbol draws it again from the model already read.
TEST_F(ModelReads, ASplitterMoveReadsNothing) {
  OpenGatesLibrary();
  window->Checker().FinishOfferedCheck();  // its reads are not the ones counted here
  OpenCounter and_(WorkFile("and.mod"));
  const QImage before = window->BlockSymbol()->Picture();
  auto* splitter = window->findChild<QSplitter*>(QStringLiteral("Splitter1"));
  ASSERT_NE(splitter, nullptr);
  const QList<int> sizes = splitter->sizes();
  splitter->setSizes({sizes[0] - 60, sizes[1] + 60});
  QApplication::processEvents();

  EXPECT_NE(window->BlockSymbol()->Picture().size(), before.size());
  EXPECT_EQ(and_.Opens(), 0);
}

// A used model is read when its tab is chosen, once.
TEST_F(ModelReads, ATabClickReadsItsModelOnce) {
  OpenGatesLibrary();
  window->Checker().FinishOfferedCheck();  // its reads are not the ones counted here
  OpenCounter half(WorkFile("half.mod"));
  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(half.Opens(), 1);
  EXPECT_EQ(window->Doc().CurrentModelName(), "half.mod");
}

}  // namespace
}  // namespace kalvaro::testing
#endif
