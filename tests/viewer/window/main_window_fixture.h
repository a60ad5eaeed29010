#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "model/files/atomic_file_writer.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "model/text/utf8_path.h"
#include "support/model_file_builder.h"
#include "viewer/check/check_feature.h"
#include "viewer/compare/compare_feature.h"
#include "viewer/editing/editing_feature.h"
#include "viewer/find/find_feature.h"
#include "viewer/help/help_feature.h"
#include "viewer/navigation/navigation.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/publish/publish_feature.h"
#include "viewer/reports/reports_feature.h"
#include "viewer/resume/resume_feature.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/view/view_feature.h"
#include "viewer/where_used/where_used_feature.h"
#include "viewer/window/main_window.h"

namespace kalvaro::testing {

// A block of 20 x 10 units with one input pin, named name: components that use it take that
// name when the page is laid out.
inline std::string BlockSymbol(const std::string& name) {
  return name + ",2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";
}

// One component of kind code kind, using symbol line symbol, at (x, y) units.
inline std::string ComponentLine(int symbol, int kind, int x, int y) {
  return std::to_string(symbol) + ";" + std::to_string(kind) + ";" + std::to_string(x) + "," +
         std::to_string(y) + ",0,0;0,0,0;0;";
}

// A model whose used models list names itself, then used; its page holds a part "BOX" at
// (20, 20) and one sub-model component per name of subModels, each 40 units further right.
inline std::string ModelFile(const std::string& self, const std::vector<std::string>& used = {},
                             const std::vector<std::string>& subModels = {}) {
  ModelFileBuilder builder;
  builder.UsedModel(self);
  for (const std::string& name : used)
    builder.UsedModel(name);
  builder.Port("A", 11)
      .BlockText(self)
      .SymbolExtrasText(0, 0, 0, "")
      .SavedSymbol(BlockSymbol(self));
  const int last = static_cast<int>(subModels.size());
  builder.Schematic("5," + std::to_string(last) + ",-1,0,0,0,400,300,0,0,0");
  builder.Schematic(ComponentLine(0, 5, 20, 20));
  for (int i = 0; i < last; ++i)
    builder.Schematic(ComponentLine(i + 1, 600, 60 + 40 * i, 20));
  builder.Schematic(BlockSymbol("BOX"));
  for (const std::string& name : subModels)
    builder.Schematic(BlockSymbol(name));
  return builder.Bytes();
}

inline std::string LibraryBytes(std::map<std::string, std::string> files,
                                const ViewSettings& settings = {}) {
  std::vector<LibraryEntry> entries;
  for (auto& [name, content] : files)
    entries.push_back({name, std::move(content)});
  return WriteLibraryBytes(SettingsLines(settings), entries);
}

// A main window over scripted prompts and a working folder in a scratch folder, shown on the
// offscreen platform.
class MainWindowTest : public ::testing::Test {
 private:
  QTemporaryDir scratch_;  // first made, last removed: the working folder lies inside

 protected:
  MainWindowTest() {
    window =
        std::make_unique<MainWindow>(prompts, std::make_unique<WorkingFolder>(Scratch("work")));
    window->show();
    QApplication::processEvents();
  }

  std::filesystem::path Scratch(const std::string& name = "") const {
    std::filesystem::path path = std::filesystem::path(scratch_.path().toStdString()) / name;
    if (!name.empty() && !std::filesystem::path(name).has_extension()) {
      std::filesystem::create_directories(path);
    }
    return path;
  }

  std::string PutLibrary(const std::string& name, std::map<std::string, std::string> files,
                         const ViewSettings& settings = {}) {
    const std::filesystem::path path = Scratch() / name;
    WriteFileAtomically(path, LibraryBytes(std::move(files), settings));
    return PathToUtf8(path);
  }

  // Group "Gates" holding "and.mod" (using "half", which no entry names) and "or.mod".
  std::string OpenGatesLibrary() {
    const std::string path =
        PutLibrary("gates.mtr", {{"and.mod", ModelFile("and", {"half"}, {"half", "nothere"})},
                                 {"or.mod", ModelFile("or")},
                                 {"half.mod", ModelFile("half")},
                                 {"ListModel.tre", "Gates\r\n\tand.mod\r\n\tor.mod\r\n"}});
    window->OpenAtStart({path});
    return path;
  }

  template <class T>
  T* Find(const char* name) const {
    T* found = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  void Trigger(const char* action) { Find<QAction>(action)->trigger(); }

  QString Caption() const { return window->windowTitle(); }
  QString SelectedText() const { return ModelTree::Text(window->TreeView()->Selected()); }
  QString StatusPanel(int i) const {
    return Find<QLabel>(QStringLiteral("StatusPanel%1").arg(i).toLatin1().constData())->text();
  }
  std::vector<QString> TabTexts() const {
    std::vector<QString> texts;
    for (int i = 0; i < window->Tabs()->count(); ++i)
      texts.push_back(window->Tabs()->tabText(i));
    return texts;
  }
  QModelIndex Entry(const char* text) const {
    return window->Doc().Session().Tree().FindText(QString::fromLatin1(text));
  }

  // A pointer event on the sheet at a view position.
  void SendToSheet(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
    QWidget* sheet = window->Sheet();
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(pos), sheet->mapToGlobal(QPointF(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(sheet, &event);
  }
  // The middle of component i in view pixels.
  QPoint ComponentCentre(std::size_t i) const {
    const Page& page = window->Doc().CurrentPage();
    const PixelRect& box = page.Data.Components.at(i).Bounds;
    return QPoint((box.Left + box.Right) / 2 - page.State.ScrollX,
                  (box.Top + box.Bottom) / 2 - page.State.ScrollY);
  }

  ScriptedUserPrompts prompts;
  std::unique_ptr<MainWindow> window;
};

}  // namespace kalvaro::testing
