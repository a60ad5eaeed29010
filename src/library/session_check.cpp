// The library check over the library on show.
#include <memory>

#include "library/library_session.h"
#include "model/files/file_bytes.h"
#include "model/formats/library_check.h"
#include "model/text/utf8_path.h"

namespace kalvaro {

LibraryCheckResult LibrarySession::Check() const {
  return CheckLibrary(CheckContents());
}

// Copies only: the folder's path and listing as they are now, so that a check on another
// thread never reads the session.
LibraryContents LibrarySession::CheckContents() const {
  LibraryContents contents;
  contents.Source = libraryPath_;
  auto listing = std::make_shared<const FileNameIndex>(folder_->List());
  contents.Files = listing->Names();
  contents.Read = [folder = folder_->Path()](const std::string& stored) {
    return ReadWholeFile(folder / PathFromUtf8(stored));
  };
  contents.Find = [listing](const std::string& name) { return listing->Find(name); };
  contents.Tree = TreeReadResult{tree_.Lines(), openFindings_.TreeError};
  contents.SkippedNames = openFindings_.SkippedNames;
  contents.ReplacedNames = openFindings_.ReplacedNames;
  contents.TrailingBytes = openFindings_.TrailingBytes;
  return contents;
}

}  // namespace kalvaro
