// The group box's frame image, loaded before the first paint so no image plugin is.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

/// Fusion draws every group box frame from one PNG of Qt's own resources, which
/// it loads with no format named: Qt's image reader then opens every installed
/// image plugin (gif, ico, jpeg, …) to ask whether it can read it, inside the
/// window's first paint. Decoded here once, with no image reader and so no plugin
/// looked at, the image lands in the pixmap cache under the key Fusion's load
/// looks up, so the paint finds it (what it saved: docs/performance.md). The
/// key is Qt's private format: the pixmap returned is the one in the cache,
/// which QPixmap::load(GroupBoxFrameFile()) must give back (a window test holds
/// it to that), null if the frame could not be read.
QPixmap LoadGroupBoxFrame();

/// The resource Fusion loads the frame from.
QString GroupBoxFrameFile();

/// That frame image as decoded for the cache; null if it cannot be read.
QImage GroupBoxFrameImage();
