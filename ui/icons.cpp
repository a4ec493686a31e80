// The window's and the program's icons, as Qt wants them.
#include "icons.h"

#include <QPixmap>

#include "icon_painting.h"

QImage ToImage(const cCanvas& canvas) {
  const QImage view(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                    canvas.Width() * static_cast<int>(sizeof(TColor)), QImage::Format_RGBX8888);
  return view.convertToFormat(QImage::Format_RGB32);
}

QIcon WindowIcon() { return QIcon(QPixmap::fromImage(ToImage(PaintIcon(16)))); }

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(ToImage(PaintIcon(32)))); }
