// A widget that shows one of the game's canvases pixel for pixel.
#pragma once

#include <QWidget>
#include <functional>

#include "canvas.h"

/// Shows a canvas at its own size, unscaled and unsmoothed, and reports mouse
/// releases in the canvas's coordinates. After a press on the image Qt keeps
/// the mouse with it, so a release may lie left of, above or past the image.
class TImage : public QWidget {
 public:
  TImage(const cCanvas& canvas, QWidget* parent);

  /// Called with the release point for any button and any modifier.
  std::function<void(int x, int y)> OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const cCanvas& canvas;
};
