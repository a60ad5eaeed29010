#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QLabel;
class QMainWindow;

namespace kalvaro {

class BackgroundCheck;
class Document;
class LibraryCheckPanel;
class ModelNavigator;
class ThreadedTaskRunner;

// The library check: "Check Library" lists its findings in a dock beside the sheet, and an
// open checks the library on a thread of its own and puts a word in the status bar when it
// found faults. A finding chosen in the dock is shown.
class CheckFeature final : public QObject {
  Q_OBJECT

 public:
  // The dock and the status bar's word go into window.
  CheckFeature(Document& document, ThreadedTaskRunner& tasks, ModelNavigator& navigator,
               QMainWindow& window);
  ~CheckFeature() override;

  // Reads every model as a task the user can cancel, which changes nothing.
  void CheckLibrary();
  // A tree entry (its place in tree order) or else a model file.
  void ShowFinding(const QString& file, int entry);
  // Waits for the check an open started and tells its result now.
  void FinishOfferedCheck();
  // The check an open started ends at its next file and tells nothing.
  void StopOfferedCheck();

  LibraryCheckPanel* Dock() const { return dock_; }
  // The status bar's word after an open that found faults; hidden when there is none.
  QLabel* Notice() const { return notice_; }

 private:
  void OfferCheck();
  void ShowFaultCount(int faults);
  void Forget();

  Document& document_;
  ThreadedTaskRunner& tasks_;
  ModelNavigator& navigator_;
  BackgroundCheck* offered_ = nullptr;
  std::uint64_t offeredGeneration_ = 0;  // the working folder's generation it checks
  LibraryCheckPanel* dock_ = nullptr;
  QLabel* notice_ = nullptr;
};

}  // namespace kalvaro
