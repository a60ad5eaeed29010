/*
 * Finds one library path among dragged URLs by name alone, without looking at the file.
 */
#include "viewer/window/library_drop.h"

#include <QMimeData>
#include <QUrl>

namespace kalvaro {

QString DroppedLibrary(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    // Passed over, as a later URL may still match.
    if (!url.isLocalFile()) continue;
    QString path = url.toLocalFile();
    if (path.endsWith(QLatin1String(".mtr"), Qt::CaseInsensitive)) return path;
  }
  return {};
}

}  // namespace kalvaro
