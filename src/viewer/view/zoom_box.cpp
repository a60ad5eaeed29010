/*
 * A read-only field that rewrites its whole text from the document's zoom whenever settings are
 * replaced or changed or the page changes.
 */
#include "viewer/view/zoom_box.h"

#include "library/document.h"
#include "viewer/window/object_names.h"

namespace kalvaro {

ZoomBox::ZoomBox(const Document& document, QWidget* parent)
    : QLineEdit(parent), document_(document) {
  setObjectName(QLatin1String(object_names::kEditZoom));
  setAccessibleName(tr("Zoom"));
  setReadOnly(true);
  setFixedWidth(56);
  setAlignment(Qt::AlignRight);
  setFocusPolicy(Qt::NoFocus);
  connect(&document, &Document::SettingsReplaced, this, &ZoomBox::ShowZoom);
  connect(&document, &Document::SettingsChanged, this, &ZoomBox::ShowZoom);
  connect(&document, &Document::PageChanged, this, &ZoomBox::ShowZoom);
  // Shows the zoom already in force, since the signals report only later changes.
  ShowZoom();
}

void ZoomBox::ShowZoom() {
  setText(QString::number(document_.Settings().Zoom) + QLatin1Char('%'));
}

}  // namespace kalvaro
