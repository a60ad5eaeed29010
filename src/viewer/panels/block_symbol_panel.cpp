#include "viewer/panels/block_symbol_panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "drawing/block_symbol_view.h"
#include "library/document.h"
#include "model/text/errors.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

constexpr int kStartSide = 800;

}  // namespace

// Until a model is shown the picture is the blank one the panel starts with: white with a
// black frame as large as the start picture.
BlockSymbolPanel::BlockSymbolPanel(QWidget* parent)
    : QWidget(parent), picture_(kStartSide, kStartSide, QImage::Format_RGB32) {
  setObjectName(QLatin1String(object_names::kImageModel));
  picture_.fill(Qt::white);
  QPainter painter(&picture_);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, kStartSide - 1, kStartSide - 1);
  setMinimumSize(1, 1);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The picture has the screen's own pixels (twice as many each way at a device pixel ratio
// of 2); the drawing works in the widget's units on it.
void BlockSymbolPanel::Draw(const std::function<void(QPainter& painter, QSize size)>& draw) {
  const QSize size(std::max(width(), 1), std::max(height(), 1));
  const qreal ratio = devicePixelRatioF();
  QImage fresh((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(Qt::white);
  {
    QPainter painter(&fresh);
    draw(painter, size);
  }
  picture_ = std::move(fresh);
  update();
}

void BlockSymbolPanel::Clear() {
  picture_ = QImage();
  update();
}

void BlockSymbolPanel::FollowDocument(Document& document) {
  document_ = &document;
  connect(&document, &Document::PanelModelChanged, this, [this] { ShowSymbol(true); });
  // A symbol that failed was told when its model was shown.
  connect(&document, &Document::SettingsReplaced, this, [this] { ShowSymbol(false); });
  connect(this, &BlockSymbolPanel::Resized, this, [this] { ShowSymbol(false); });
}

// A symbol that cannot be drawn leaves the panel empty: a picture of another model never
// stays beside the page.
void BlockSymbolPanel::ShowSymbol(bool tell) {
  const ModelRecord* model = document_ != nullptr ? document_->PanelModel() : nullptr;
  if (model == nullptr) {
    Clear();
    return;
  }
  try {
    Draw([&](QPainter& painter, QSize size) {
      BuildBlockSymbolView(painter, size, *model, document_->Settings(), document_->Measure());
    });
  } catch (const Error& error) {
    Clear();
    if (tell) document_->Prompts().ShowError(error.what());
  }
}

void BlockSymbolPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  painter.drawImage(QPoint(0, 0), picture_);
}

void BlockSymbolPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

}  // namespace kalvaro
