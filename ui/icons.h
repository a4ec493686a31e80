// The window's and the program's icons, as Qt wants them.
#pragma once

#include <QIcon>
#include <QImage>

#include "canvas.h"

/// A canvas as a Qt image (a copy, so it outlives the canvas).
QImage ToImage(const cCanvas& canvas);

QIcon WindowIcon();   ///< 16 × 16, in the title bar
QIcon ProgramIcon();  ///< 32 × 32, for the application
