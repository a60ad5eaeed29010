/*
 * Keeps a widget's title equal to the document's caption: one lambda sets it, run by three signals
 * and once directly for the first title.
 */
#include "viewer/window/window_title.h"

#include <QWidget>

#include "library/document.h"

namespace kalvaro {

void FollowCaption(const Document& document, QWidget& window) {
  const auto follow = [&document, &window] { window.setWindowTitle(document.CaptionText()); };
  // With window as the context object, the connections end when it is destroyed.
  QObject::connect(&document, &Document::CaptionChanged, &window, follow);
  QObject::connect(&document, &Document::ModifiedChanged, &window, follow);
  QObject::connect(&document, &Document::LibraryPathChanged, &window, follow);
  follow();
}

}  // namespace kalvaro
