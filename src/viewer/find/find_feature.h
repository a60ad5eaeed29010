#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "library/library_search.h"

class QMainWindow;

namespace kalvaro {

class Document;
class FindBar;
class LibraryFindPanel;
class MarkOverlay;
class ModelNavigator;
class SheetView;

// Finding components: on the page on show (the find bar over the sheet) and in every model of
// the library (the Find in Library dock); a hit is scrolled to the middle of the sheet and
// marked. Hits name models and components of the library they were found in: opening another
// one forgets them.
class FindFeature final : public QObject {
  Q_OBJECT

 public:
  // The dock goes into window; bar is the find bar the window laid out over sheet.
  FindFeature(Document& document, ModelNavigator& navigator, SheetView& sheet, MarkOverlay& marks,
              FindBar& bar, QMainWindow& window);

  void OpenFindBar();
  void OpenLibraryFind();
  void FindInLibrary(const QString& text);
  // Find in Library opened on the places of model.
  void FindModelInLibrary(const QString& model);
  void ShowLibraryHit(int row);
  void ForgetHits();

  FindBar* Bar() const { return &bar_; }
  LibraryFindPanel* LibraryDock() const { return libraryDock_; }

 private:
  void FindOnPage();
  void StepPageHit(int step);
  void ShowPageHit();
  // What a screen reader hears of a component of the page on show.
  QString SpokenComponent(int index) const;

  Document& document_;
  ModelNavigator& navigator_;
  SheetView& sheet_;
  MarkOverlay& marks_;
  FindBar& bar_;
  LibraryFindPanel* libraryDock_ = nullptr;
  // The hits of the find bar on the page of pageHitsModel_, and the one on show.
  std::vector<int> pageHits_;
  std::string pageHitsModel_;
  int pageHit_ = 0;
  LibrarySearch librarySearch_;
  std::vector<LibraryHit> libraryHits_;
};

}  // namespace kalvaro
