// The window's faces, each one concrete font named once, drawn unhinted.
// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QString>

// Every face is named by the one family fontconfig lists for its file, so Qt
// finds it in its own font list with no alias to resolve and, as each holds
// every glyph its captions use, builds no list of fallback faces. Outlines are
// drawn unhinted: fontconfig's slight hinting runs FreeType's auto-hinter, which
// at each face's first use surveys the whole character map (the Kai face's is
// large) and then fits every glyph it loads, at each size, before the first frame.
// Qt draws unhinted anyway on any screen it scales, so the captions keep one look
// at every scale. Why and what it saved: docs/performance.md.
namespace {

QFont Face(const char* family, int pixelHeight) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelHeight);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

QFont SansFont(int pixelHeight) { return Face("DejaVu Sans", pixelHeight); }

QFont KaiFont(int pixelHeight, bool bold) {
  QFont font = Face("AR PL UKai TW", pixelHeight);
  font.setBold(bold);
  return font;
}
