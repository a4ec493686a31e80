// The window's faces, each one concrete font named once, drawn unhinted.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

/// DejaVu Sans (fonts-dejavu-core: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf),
/// the face the window's "MS Sans Serif" comes out as on Debian.
QFont SansFont(int pixelHeight);

/// AR PL UKai TW (fonts-arphic-ukai: /usr/share/fonts/truetype/arphic/ukai.ttc),
/// the face the window's "标楷体" comes out as on Debian. Also the face of the
/// group box's title "设定", whose glyphs the sans face lacks: left in the sans
/// face, Qt would look them up among fallback faces at the first paint and find
/// this same file: named here, they come out the same pixels without the search.
QFont KaiFont(int pixelHeight, bool bold = false);
