// The installed icons are the game's own painting, pixel for pixel, at every hicolor size.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>

#include "paint/icon_painting.h"
#include "tests/support/qt_pixels.h"

using namespace pellandor::test;

namespace {

// Reads each installed PNG back and compares it with a fresh PaintIcon of its size.
// PELLANDOR_STAGE names the directory put in front of /usr/share; when it is unset the path starts
// at the working directory.
QString InstalledIcon(int size) {
  const char* stage = std::getenv("PELLANDOR_STAGE");
  return QString::fromLocal8Bit(stage ? stage : ".") +
         QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/io.github.pellandor.Pellandor.png")
             .arg(size);
}

}  // namespace

class InstalledIcons : public testing::TestWithParam<int> {};

TEST_P(InstalledIcons, AreThePaintedIconAtTheirSize) {
  const int size = GetParam();
  const QImage png(InstalledIcon(size));
  // A missing or unreadable file gives a null image, so the path goes into the message.
  ASSERT_FALSE(png.isNull()) << InstalledIcon(size).toStdString();
  ASSERT_EQ(png.size(), QSize(size, size));
  EXPECT_TRUE(SameImage(png, PaintIcon(size)));
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, InstalledIcons, testing::Values(16, 32, 48, 64, 128, 256));
