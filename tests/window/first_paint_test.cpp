// What the window's first paint must not need: no image plugin is loaded for it.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTest>

#include "form_fixture.h"
#include "ui/group_box_frame.h"

using namespace pellandor::test;

namespace {

// The shared objects this process has mapped, as the dynamic loader left them.
QByteArray Mapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  return maps.readAll();
}

}  // namespace

class FirstPaint : public testing::Test, public FormFixture {};

// Fusion's group box frame is the one image the window draws that Qt does not
// paint by hand; read the usual way it would open every image plugin to probe it.
TEST_F(FirstPaint, LoadsNoImagePlugin) {
  ASSERT_FALSE(Mapped().isEmpty());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QImage shown = form->GroupBox1.grab().toImage();  // the frame, painted for sure
  ASSERT_FALSE(shown.isNull());
  EXPECT_FALSE(Mapped().contains("/imageformats/")) << Mapped().toStdString();
}

// The frame put in the cache is the one Qt's own reader would have loaded, pixel for pixel.
TEST(GroupBoxFrame, IsDecodedAsQtWouldDecodeIt) {
  const QImage decoded = GroupBoxFrameImage();
  ASSERT_FALSE(decoded.isNull());
  QImageReader reader(GroupBoxFrameFile());
  const QImage read = reader.read();
  ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(decoded.format(), read.format());
  EXPECT_EQ(decoded.size(), read.size());
  EXPECT_EQ(decoded, read);
}

// The cache key is rebuilt from Qt's own private format: should Qt change it, the frame
// put in the cache would never be found, and this fails (the paint would still work,
// only slower, through every image plugin).
TEST(GroupBoxFrame, IsWhatQtsOwnLoadFindsInTheCache) {
  const QPixmap put = LoadGroupBoxFrame();
  ASSERT_FALSE(put.isNull());
  QPixmap loaded;
  ASSERT_TRUE(loaded.load(GroupBoxFrameFile()));
  EXPECT_EQ(loaded.cacheKey(), put.cacheKey())
      << "QPixmap::load read the file itself: the key no longer matches Qt's";
}
