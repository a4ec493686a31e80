// The group box's frame image, loaded before the first paint so no image plugin is.
// SPDX-License-Identifier: MIT
#include "group_box_frame.h"

#include <png.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <QSysInfo>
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

// The PNG decoded by libpng (which Qt's own PNG reader uses too) into the pixels
// Qt's reader gives it: unpremultiplied ARGB32, each pixel 0xAARRGGBB. A null image
// if the data is no PNG.
QImage DecodedPng(const QByteArray& data) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.constData(),
                                        static_cast<std::size_t>(data.size()))) {
    return {};
  }
  // 0xAARRGGBB in memory: B, G, R, A on a little-endian machine, A, R, G, B on a big one.
  png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (image.isNull() ||
      !png_image_finish_read(&png, nullptr, image.bits(),
                             static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

}  // namespace

QImage GroupBoxFrameImage() {
  QFile file(kFrameImage);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodedPng(file.readAll());
}

// Decoded with libpng itself rather than through QImageReader, which, even told the
// format, reads the metadata of every installed image plugin in case one of them
// claims PNG. Should the key ever not match, Fusion loads the image itself.
QPixmap LoadGroupBoxFrame() {
  const QString key = LoadKey(kFrameImage);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) return cached;
  const QImage image = GroupBoxFrameImage();
  if (image.isNull()) return {};
  cached = QPixmap::fromImage(image);
  QPixmapCache::insert(key, cached);
  return cached;
}

QString GroupBoxFrameFile() { return kFrameImage; }
