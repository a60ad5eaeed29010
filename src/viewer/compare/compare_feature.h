#pragma once

#include <QObject>
#include <memory>
#include <string>

class QMainWindow;

namespace kalvaro {

class ComparePanel;
class Document;
class MarkOverlay;
class ModelNavigator;
class ReviewOverlay;
class SheetView;
struct Difference;
struct LibraryChunk;
struct LibraryComparison;

// Comparing the open library with another one (File > "Compare with Library..."): the
// differences in a dock beside the sheet, a changed model's page in review colours over the
// sheet, and a component difference centred and marked. A comparison is of the library open
// when it was made: opening another one ends it.
class CompareFeature final : public QObject {
  Q_OBJECT

 public:
  // The dock goes into window, the review over sheet; marks outline a chosen difference.
  CompareFeature(Document& document, ModelNavigator& navigator, SheetView& sheet,
                 MarkOverlay& marks, QMainWindow& window);
  ~CompareFeature() override;

  // Asks for the other library.
  void CompareWithLibrary();
  void CompareWithLibraryFile(const std::string& path);
  void EndComparison();
  // A model both versions hold shows its page with the old one under review; a model only
  // the open library holds shows all added, one only the other library holds all removed.
  bool ShowComparedModel(const std::string& file);
  void ShowComparedDifference(const std::string& file, int index);

  ComparePanel* Dock() const { return dock_; }
  ReviewOverlay* Review() const { return review_; }

 private:
  bool ShowRemovedModel(const std::string& file, const LibraryChunk& chunk);
  const Difference* ComparedDifference() const;
  void MarkComparedDifference();

  Document& document_;
  ModelNavigator& navigator_;
  SheetView& sheet_;
  MarkOverlay& marks_;
  ComparePanel* dock_ = nullptr;
  ReviewOverlay* review_ = nullptr;
  std::unique_ptr<LibraryComparison> comparison_;
  std::string comparedFile_;     // the model file the review shows
  int comparedDifference_ = -1;  // the difference of that model last chosen
};

}  // namespace kalvaro
