#pragma once

#include <QLineEdit>

namespace kalvaro {

class Document;

// The zoom on show in the tool bar (Edit_Zoom), "100%": it follows the document's settings
// and takes no keys.
class ZoomBox final : public QLineEdit {
  Q_OBJECT

 public:
  // document must outlive the box.
  ZoomBox(const Document& document, QWidget* parent);

 private:
  void ShowZoom();

  const Document& document_;
};

}  // namespace kalvaro
