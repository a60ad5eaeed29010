// The library check over the library on show.
#include "library/library_session.h"
#include "model/library_check.h"

namespace kalvaro {

LibraryCheckResult LibrarySession::Check() const {
  LibraryContents contents;
  contents.Source = libraryPath_;
  contents.Files = folder_->List().Names();
  contents.Read = [this](const std::string& stored) { return folder_->ReadFile(stored); };
  contents.Find = [this](const std::string& name) { return folder_->FindFile(name); };
  contents.Tree = TreeReadResult{tree_.Lines(), openFindings_.TreeError};
  contents.SkippedNames = openFindings_.SkippedNames;
  contents.ReplacedNames = openFindings_.ReplacedNames;
  contents.TrailingBytes = openFindings_.TrailingBytes;
  return CheckLibrary(contents);
}

}  // namespace kalvaro
