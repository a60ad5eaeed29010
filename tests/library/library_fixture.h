#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "library/library_session.h"
#include "library/user_prompts.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"
#include "model/text/utf8_path.h"
#include "support/model_file_builder.h"

namespace kalvaro::testing {

// A model file whose used models list names itself, then the models it uses.
inline std::string ModelUsing(const std::string& self, const std::vector<std::string>& used = {}) {
  ModelFileBuilder builder;
  builder.UsedModel(self);
  for (const std::string& name : used)
    builder.UsedModel(name);
  return builder.Port("A", 11).Schematic("5,0,0,0,1").Bytes();
}

// Library bytes as the program writes them: names sorted, nine settings lines, the files.
inline std::string LibraryOf(std::map<std::string, std::string> files,
                             const ViewSettings& settings = {}) {
  std::vector<LibraryEntry> entries;
  for (auto& [name, content] : files)
    entries.push_back({name, std::move(content)});
  std::sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
    return FileNameLess(a.Name, b.Name);
  });
  return WriteLibraryBytes(SettingsLines(settings), entries);
}

inline std::string Slurp(const std::filesystem::path& path) {
  return ReadWholeFile(path);
}

inline void Spill(const std::filesystem::path& path, const std::string& bytes) {
  WriteFileAtomically(path, bytes);
}

inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The tree as "depth:text" items, easy to compare in a failure message.
inline std::vector<std::string> TreeShape(const ModelTree& tree) {
  std::vector<std::string> shape;
  for (const TreeLine& line : tree.Lines()) {
    shape.push_back(std::to_string(line.Depth) + ":" + line.Text);
  }
  return shape;
}

// What the main window would hear.
class RecordingObserver final : public LibraryObserver {
 public:
  void SettingsReplaced(const ViewSettings&) override { events.push_back("settings"); }
  void TreeReplaced() override { events.push_back("tree"); }
  void ModifiedChanged(bool modified) override {
    events.push_back(modified ? "modified" : "saved");
  }
  void LibraryPathChanged(const std::string& path) override { events.push_back("path " + path); }
  void SelectEntry(const QModelIndex& entry) override {
    events.push_back("select " + ModelTree::Text(entry).toStdString());
  }
  void ShowModelEntry(const QModelIndex& entry) override {
    events.push_back("show " + ModelTree::Text(entry).toStdString());
  }
  void ExpandEntry(const QModelIndex& entry) override {
    events.push_back("expand " + ModelTree::Text(entry).toStdString());
  }
  void PageCleared() override { events.push_back("cleared"); }

  std::vector<std::string> events;
};

// A session with scripted prompts, plus a scratch folder for libraries, import folders and
// extract targets.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() { session.SetObserver(&observer); }

  std::filesystem::path Scratch(const std::string& name = "") const {
    return std::filesystem::path(scratch_.path().toStdString()) / name;
  }
  std::string ScratchPath(const std::string& name) const { return PathToUtf8(Scratch(name)); }

  // Writes a library into the scratch folder and returns its path.
  std::string PutLibrary(const std::string& name, std::map<std::string, std::string> files,
                         const ViewSettings& settings = {}) {
    Spill(Scratch(name), LibraryOf(std::move(files), settings));
    return ScratchPath(name);
  }

  // A library "a" with group "Gates" holding model entries "and.mod" and "or.mod";
  // "and.mod" uses "half" (a file no entry names).
  std::string PutGatesLibrary(const std::string& name = "gates.mtr") {
    return PutLibrary(name, {{"and.mod", ModelUsing("and", {"half"})},
                             {"or.mod", ModelUsing("or")},
                             {"half.mod", ModelUsing("half")},
                             {kTreeFileName, "Gates\r\n\tand.mod\r\n\tor.mod\r\n"}});
  }

  std::string FolderFile(const std::string& name) const {
    return Slurp(session.Folder().FilePath(name));
  }

  QModelIndex Entry(const std::string& text) const {
    return session.Tree().FindText(QString::fromStdString(text));
  }

  ScriptedUserPrompts prompts;
  LibrarySession session{prompts};
  RecordingObserver observer;

 private:
  QTemporaryDir scratch_;
};

}  // namespace kalvaro::testing
