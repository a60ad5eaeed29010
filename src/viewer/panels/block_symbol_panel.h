#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

namespace kalvaro {

class Document;

// The block symbol picture under the tree (Image_Model): it fills its panel and shows the
// picture drawn last, at the size the panel had then.
class BlockSymbolPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit BlockSymbolPanel(QWidget* parent = nullptr);

  // Draws a new picture of the widget's current size. When draw throws, the picture on
  // show stays and the exception goes on to the caller.
  void Draw(const std::function<void(QPainter& painter, QSize size)>& draw);
  const QImage& Picture() const { return picture_; }
  // No picture: no model is on show.
  void Clear();

  // From now on the panel shows the block symbol of the document's panel model, drawn again
  // when that model changes, the settings are put back or the panel changes size. document
  // must outlive the panel.
  void FollowDocument(Document& document);
  // Draws the panel model's symbol now; tell: a symbol that cannot be drawn gets a message.
  void ShowSymbol(bool tell);

 signals:
  // The panel changed size (a splitter moved, the window was resized).
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;
  Document* document_ = nullptr;
};

}  // namespace kalvaro
