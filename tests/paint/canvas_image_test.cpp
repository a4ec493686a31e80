// What a canvas hands to Qt is a valid RGB32 image: every pixel's top byte 255.
// SPDX-License-Identifier: MIT
#include "ui/canvas_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "paint/game_screen.h"
#include "paint/icon_painting.h"
#include "tests/support/clock.h"
#include "tests/support/qt_pixels.h"

using namespace pellandor::test;

namespace {

// RGB32 requires the top byte of every pixel to be 255; a compositor that reads
// the buffer with alpha shows anything else as see-through.
testing::AssertionResult EveryPixelOpaque(const QImage& image) {
  if (image.format() != QImage::Format_RGB32) {
    return testing::AssertionFailure() << "format " << image.format();
  }
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) != 255) {
        return testing::AssertionFailure()
               << "top byte " << qAlpha(row[x]) << " at (" << x << ", " << y << ")";
      }
    }
  }
  // Read as the same memory with alpha, as a Wayland buffer is, nothing is see-through.
  QImage withAlpha = image.copy();
  if (!withAlpha.reinterpretAsFormat(QImage::Format_ARGB32)) {
    return testing::AssertionFailure() << "cannot be read with alpha";
  }
  for (int y = 0; y < withAlpha.height(); ++y) {
    for (int x = 0; x < withAlpha.width(); ++x) {
      if (qAlpha(withAlpha.pixel(x, y)) != 255) {
        return testing::AssertionFailure() << "see-through at (" << x << ", " << y << ")";
      }
    }
  }
  return testing::AssertionSuccess();
}

// A whole 5 × 5 game, so every board colour has been painted, the spent slots included.
cGameScreen PlayedGame() {
  cGameScreen screen(7);
  screen.TrackBar1Change(5);
  screen.Reset();
  screen.Start(kT0);
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 5; ++row) screen.Place(60 * column + 30, 60 * row + 30);
  }
  return screen;
}

}  // namespace

TEST(CanvasImage, ABoardJustPaintedIsOpaqueAndUnchanged) {
  const cGameScreen screen(7);
  EXPECT_TRUE(EveryPixelOpaque(ImageOf(screen.ImgFarm)));
  EXPECT_TRUE(EveryPixelOpaque(ImageOf(screen.ImgSeq)));
  EXPECT_TRUE(SameImage(ImageOf(screen.ImgFarm), screen.ImgFarm));
}

TEST(CanvasImage, AWholeGameIsOpaqueAndUnchanged) {
  const cGameScreen screen = PlayedGame();
  ASSERT_EQ(screen.game->State(), GameState::Finished);
  for (const cCanvas* canvas : {&screen.ImgFarm, &screen.ImgSeq}) {
    EXPECT_TRUE(EveryPixelOpaque(ImageOf(*canvas)));
    EXPECT_TRUE(SameImage(ImageOf(*canvas), *canvas));
  }
}

TEST(CanvasImage, IconsAndFilledCanvasesAreOpaque) {
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(std::to_string(size));
    const cCanvas icon = PaintIcon(size);
    EXPECT_TRUE(EveryPixelOpaque(ImageOf(icon)));
    EXPECT_TRUE(SameImage(ToImage(icon), icon));
  }
  cCanvas canvas(9, 3);
  canvas.Fill(kBlack);
  EXPECT_TRUE(EveryPixelOpaque(ImageOf(canvas)));
}

TEST(CanvasImage, IsReadInPlaceWithoutACopy) {
  const cCanvas canvas(4, 4);
  const QImage image = ImageOf(canvas);
  EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(canvas.Bits()));
  EXPECT_NE(ToImage(canvas).constBits(), reinterpret_cast<const uchar*>(canvas.Bits()))
      << "the copy owns its pixels";
}
