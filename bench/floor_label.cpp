// The start-up floor: the barest Qt window, one label, painted where the game paints its source.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "paint/cell_pixels.h"
#include "ui/window_geometry.h"

namespace {

// The same client size as the game's window, and the label where the game's
// source cell lies, in the source's green, so one probe fits all programs.
constexpr int kClientWidth = kClientPlace.width;
constexpr int kClientHeight = kClientPlace.height;
constexpr int kProbeLeft = kImgFarmPlace.left + 4 * kCellPixels;
constexpr int kProbeTop = kImgFarmPlace.top;
constexpr int kProbeSide = kCellPixels - 1;

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor_label"));
  window.resize(kClientWidth, kClientHeight);
  QLabel label(QStringLiteral("Pellandor"), &window);
  label.setGeometry(kProbeLeft, kProbeTop, kProbeSide, kProbeSide);
  label.setAutoFillBackground(true);
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 0));
  label.setPalette(palette);
  window.show();
  return application.exec();
}
