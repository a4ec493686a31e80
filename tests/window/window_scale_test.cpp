// The scale the window opens at: the desktop's where it fits, the largest that fits where not.
// SPDX-License-Identifier: MIT
#include "ui/window_scale.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <string>
#include <utility>
#include <vector>

#include "ui/window_size.h"

namespace {

struct FitCase {
  double wanted;
  cScreenArea area;
  double shown;
};

// A title bar of 40 lines and side borders of 8 pixels are left room for.
const FitCase kFitCases[] = {
    {1.0, {"", 1366, 768}, 1.0},     // fits: as the desktop asks
    {1.5, {"", 1920, 1080}, 1.5},    // 1392 × 834 fits
    {2.0, {"", 1920, 1080}, 1.8},    // 1856 × 1112 does not; 1670 × 1001 does
    {1.5, {"", 1366, 768}, 1.3},     // 1392 × 834 does not; 1206 × 723 does
    {2.0, {"", 1366, 768}, 1.3},     // the same screen, whatever was asked for
    {3.0, {"", 3840, 2160}, 3.0},    // 2784 × 1668 fits a large screen
    {1.75, {"", 2560, 1440}, 1.75},  // a scale that fits stays as it is, tenths or not
    {1.5, {"", 800, 600}, 1.0},      // never below 1, where even that does not fit
    {1.0, {"", 800, 600}, 1.0},
    {2.0, {"", 1864, 1152}, 2.0},  // just room for 1856 × 1112 and the frame
    {2.0, {"", 1864, 1151}, 1.9},  // a line short
};

TEST(WindowScale, FitsTheScreenAtTheLargestTenthThatFits) {
  for (const FitCase& c : kFitCases) {
    const double shown = FittingScale(c.wanted, c.area);
    EXPECT_DOUBLE_EQ(shown, c.shown)
        << c.wanted << "x on " << c.area.width << " x " << c.area.height;
  }
}

// Whatever the screen, the scale chosen is the largest tenth (or the one asked for) at
// which the window fits, never more than asked for and never less than 1.
TEST(WindowScale, TheChosenScaleFitsAndATenthMoreDoesNot) {
  for (int width = 600; width <= 4000; width += 97) {
    for (int height = 400; height <= 2400; height += 61) {
      for (double wanted : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        const cScreenArea area{"", width, height};
        const double shown = FittingScale(wanted, area);
        const auto fits = [&](double s) {
          return kClientWidth * s + 8 <= width + 1e-6 && kClientHeight * s + 40 <= height + 1e-6;
        };
        ASSERT_GE(shown, 1.0);
        ASSERT_LE(shown, wanted);
        if (shown > 1.0) {
          ASSERT_TRUE(fits(shown)) << shown << " on " << width << "x" << height;
        }
        if (shown < wanted) {
          ASSERT_FALSE(fits(shown + 0.1)) << shown << " on " << width << "x" << height;
        }
      }
    }
  }
}

using Variables = std::vector<std::pair<std::string, std::string>>;

struct VariablesCase {
  const char* what;
  double wanted;
  std::vector<cScreenArea> screens;
  Variables set;
};

const VariablesCase kVariablesCases[] = {
    {"fits: Qt is left alone", 2.0, {{"screen", 3840, 2160}}, {}},
    {"one screen too small",
     2.0,
     {{"screen", 1920, 1080}},
     {{"QT_SCALE_FACTOR", "1"}, {"QT_SCREEN_SCALE_FACTORS", "screen=1.8"}}},
    {"a screen with no name is named by its place",
     1.5,
     {{"", 1366, 768}},
     {{"QT_SCALE_FACTOR", "1"}, {"QT_SCREEN_SCALE_FACTORS", "1.3"}}},
    {"each screen its own",
     2.0,
     {{"DP-1", 3840, 2160}, {"eDP-1", 1366, 768}},
     {{"QT_SCALE_FACTOR", "1"}, {"QT_SCREEN_SCALE_FACTORS", "DP-1=2;eDP-1=1.3"}}},
    // Qt ignores a list of factors that are all 1, so the screens' factors are switched off.
    {"only 1 fits",
     1.5,
     {{"screen", 1024, 600}},
     {{"QT_SCALE_FACTOR", "1"}, {"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_FONT_DPI", "96"}}},
};

TEST(WindowScale, TellsQtTheScaleOfEachScreen) {
  for (const VariablesCase& c : kVariablesCases) {
    EXPECT_EQ(FittingScaleVariables(c.wanted, c.screens), c.set) << c.what;
  }
}

// What the game sets for Qt goes back as the player had it, set or unset, once Qt has read it.
TEST(WindowScale, VariablesGoBackAsThePlayerHadThem) {
  qputenv("PELLANDOR_TEST_SET", "2");
  qunsetenv("PELLANDOR_TEST_UNSET");
  const cSavedVariables saved =
      SetVariables({{"PELLANDOR_TEST_SET", "1"}, {"PELLANDOR_TEST_UNSET", "screen=1.8"}});
  EXPECT_EQ(qgetenv("PELLANDOR_TEST_SET"), "1");
  EXPECT_EQ(qgetenv("PELLANDOR_TEST_UNSET"), "screen=1.8");
  RestoreVariables(saved);
  EXPECT_EQ(qgetenv("PELLANDOR_TEST_SET"), "2");
  EXPECT_FALSE(qEnvironmentVariableIsSet("PELLANDOR_TEST_UNSET"));
  qunsetenv("PELLANDOR_TEST_SET");
}

}  // namespace
