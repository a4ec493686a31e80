// A widget that shows one of the game's canvases pixel for pixel.
#include "image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TImage::TImage(const cCanvas& canvas, QWidget* parent) : QWidget(parent), canvas(canvas) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is ours; Qt need not clear first
  resize(canvas.Width(), canvas.Height());
}

// The canvas's pixels are already RGBX in memory, so Qt reads them in place.
void TImage::paintEvent(QPaintEvent*) {
  const QImage image(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(),
                     canvas.Height(), canvas.Width() * static_cast<int>(sizeof(TColor)),
                     QImage::Format_RGBX8888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (OnMouseUp) {
    OnMouseUp(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  }
}
