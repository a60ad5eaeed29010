/*
 * Shared ground for the library tests: it builds model and library bytes in memory, writes them to
 * a scratch folder and drives one LibrarySession against them. A test usually puts a library on
 * disk, opens it through the session, then compares the working folder, the tree, the prompts and
 * the recorded events. The prompts are scripted, so answers have to be queued before the call that
 * asks for them. Events are kept as strings in order of arrival, so one vector comparison checks
 * both content and order.
 */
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
  // The map was taken by value, so the contents can be moved out of it; the names are const keys
  // and are copied.
  for (auto& [name, content] : files)
    entries.push_back({name, std::move(content)});
  // The map's byte order is not enough: it would put the capital L of ListModel.tre before
  // and.mod. Tests that compare a saved library byte for byte with this one rely on the
  // FileNameLess order.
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
  // A directory_iterator gives no fixed order, so the names are sorted to be comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// The tree as "depth:text" items, easy to compare in a failure message.
inline std::vector<std::string> TreeShape(const ModelTree& tree) {
  std::vector<std::string> shape;
  for (const TreeLine& line : tree.Lines()) {
    // Depth counts from 0: Gates with and.mod under it becomes "0:Gates", "1:and.mod".
    shape.push_back(std::to_string(line.Depth) + ":" + line.Text);
  }
  return shape;
}

// What the views would hear.
class RecordingObserver final {
 public:
  // The lambdas capture this, so the observer must stay at the address where it was built.
  explicit RecordingObserver(LibraryEvents& events) {
    QObject::connect(&events, &LibraryEvents::SettingsReplaced, [this] { Add("settings"); });
    QObject::connect(&events, &LibraryEvents::TreeReplaced, [this] { Add("tree"); });
    QObject::connect(&events, &LibraryEvents::ModifiedChanged,
                     [this](bool modified) { Add(modified ? "modified" : "saved"); });
    QObject::connect(&events, &LibraryEvents::LibraryPathChanged,
                     [this](const std::string& path) { Add("path " + path); });
    QObject::connect(&events, &LibraryEvents::EntrySelected,
                     [this](const QModelIndex& entry) { Add("select ", entry); });
    QObject::connect(&events, &LibraryEvents::EntryShowRequested,
                     [this](const QModelIndex& entry) { Add("show ", entry); });
    QObject::connect(&events, &LibraryEvents::EntryExpanded,
                     [this](const QModelIndex& entry) { Add("expand ", entry); });
    QObject::connect(&events, &LibraryEvents::PageCleared, [this] { Add("cleared"); });
  }

  std::vector<std::string> events;

 private:
  void Add(std::string event) { events.push_back(std::move(event)); }
  // The entry's text is read while the signal is handled, so the record stays good after the tree
  // changes. For b.mod and "show " it is "show b.mod".
  void Add(const std::string& what, const QModelIndex& entry) {
    events.push_back(what + ModelTree::Text(entry).toStdString());
  }
};

// A session with scripted prompts, plus a scratch folder for libraries, import folders and
// extract targets.
class SessionTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built, so the observer is already connected
  // when the session gets its events.
  SessionTest() { session.SetEvents(&sessionEvents); }

  std::filesystem::path Scratch(const std::string& name = "") const {
    // An empty name gives the scratch folder itself.
    return std::filesystem::path(scratch_.path().toStdString()) / name;
  }
  std::string ScratchPath(const std::string& name) const { return PathToUtf8(Scratch(name)); }

  // Writes a library into the scratch folder and returns its path.
  std::string PutLibrary(const std::string& name, std::map<std::string, std::string> files,
                         const ViewSettings& settings = {}) {
    // The name may hold a folder, as in "locked/gates.mtr"; the tests that do so create that
    // folder first.
    Spill(Scratch(name), LibraryOf(std::move(files), settings));
    return ScratchPath(name);
  }

  // A library "a" with group "Gates" holding model entries "and.mod" and "or.mod";
  // "and.mod" uses "half" (a file no entry names).
  std::string PutGatesLibrary(const std::string& name = "gates.mtr") {
    // A Refresh keeps half.mod just as long as and.mod is reached, since nothing else uses it.
    return PutLibrary(name, {{"and.mod", ModelUsing("and", {"half"})},
                             {"or.mod", ModelUsing("or")},
                             {"half.mod", ModelUsing("half")},
                             {kTreeFileName, "Gates\r\n\tand.mod\r\n\tor.mod\r\n"}});
  }

  std::string FolderFile(const std::string& name) const {
    // Reads the unpacked copy in the working folder, not the library on disk.
    return Slurp(session.Folder().FilePath(name));
  }

  QModelIndex Entry(const std::string& text) const {
    return session.Tree().FindText(QString::fromStdString(text));
  }

  // The declaration order matters: the session is built on the prompts and the observer on the
  // events, so those two come first.
  ScriptedUserPrompts prompts;
  LibraryEvents sessionEvents;
  LibrarySession session{prompts};
  RecordingObserver observer{sessionEvents};

 private:
  // QTemporaryDir deletes the folder and its content when the fixture ends.
  QTemporaryDir scratch_;
};

}  // namespace kalvaro::testing
