/*
 * Reads a library file into one PublishSource; the settings and the tree are taken from the
 * library's image, so that is read first.
 */
#include "publish/publish_source.h"

#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {

PublishSource ReadPublishSource(const std::string& path) {
  PublishSource source;
  source.Path = path;
  source.Title = PathToUtf8(PathFromUtf8(path).stem());
  source.Library = ReadLibraryFile(path);
  source.Settings = ApplySettingsLines(source.Library.SettingsLines, source.Settings);
  if (const LibraryChunk* tree = source.Library.FindFile(kTreeFileName)) {
    TreeReadResult read = ReadTreeText(source.Library.Content(*tree), path + ": " + tree->Name);
    // A tree with an error stops the whole read, while a missing one leaves Tree empty.
    if (read.Error) throw *read.Error;
    source.Tree = std::move(read.Lines);
  }
  return source;
}

}  // namespace kalvaro
