// Loaded into the real game with LD_PRELOAD: building its window fails part-way.
// SPDX-License-Identifier: MIT
// It fails as an exhausted heap or a broken library would make it fail.
#include <dlfcn.h>

#include <QWidget>
#include <stdexcept>

#include "ui/window_geometry.h"

// The window gives itself its minimum size while its controls are being built; that
// call, and only the game's own with the window's size, throws. Every other caller gets
// Qt's own function.
void QWidget::setMinimumSize(int minw, int minh) {
  if (minw == kClientPlace.width && minh == kClientPlace.height)
    throw std::runtime_error("the window could not be built");
  using Real = void (*)(QWidget*, int, int);
  static const auto real =
      reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZN7QWidget14setMinimumSizeEii"));
  real(this, minw, minh);
}
