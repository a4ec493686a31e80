// The group box's frame image, loaded before the first paint so no image plugin is.
// SPDX-License-Identifier: MIT
#include "group_box_frame.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <cstdint>

namespace {

const QString kFrameImage =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// A number as QPixmap::load writes it into its cache key: byte by byte from the
// lowest, each as its low and then its high hexadecimal digit.
template <typename Number>
QString KeyHex(Number value) {
  QString hex;
  for (std::size_t i = 0; i < sizeof value; ++i) {
    const auto byte = static_cast<unsigned>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    hex += QChar(u"0123456789abcdef"[byte & 0xF]);
    hex += QChar(u"0123456789abcdef"[byte >> 4]);
  }
  return hex;
}

// The key under which QPixmap::load (Qt 6) keeps a file's pixmap.
QString LoadKey(const QString& file) {
  const QFileInfo info(file);
  constexpr unsigned kPixmapType = 0;  // QPlatformPixmap::PixmapType
  return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
         KeyHex(static_cast<unsigned>(info.lastModified().toSecsSinceEpoch())) +
         KeyHex(static_cast<std::uint64_t>(info.size())) + KeyHex(kPixmapType);
}

}  // namespace

// Read by the PNG reader built into Qt, with format detection off, so no plugin is
// asked; should the key ever not match, Fusion loads the image itself through the plugins.
void LoadGroupBoxFrame() {
  const QString key = LoadKey(kFrameImage);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) return;
  QImageReader reader(kFrameImage, "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (!image.isNull()) QPixmapCache::insert(key, QPixmap::fromImage(image));
}
