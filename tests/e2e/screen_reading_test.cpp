// The reading of screenshots, tried on pictures of the window painted by the game itself.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "paint/board.h"
#include "paint/cell_pixels.h"
#include "paint/game_screen.h"
#include "tests/support/picture.h"
#include "tests/support/player.h"
#include "tests/support/screen_checks.h"
#include "tests/support/shown_game.h"

using namespace pellandor::test;

namespace {

constexpr TColor kWindowGrey = 0xEFEFEF;

void Paste(Picture& window, const cCanvas& canvas, int left, int top) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) window.SetPixel(left + x, top + y, canvas.Pixel(x, y));
  }
}

// The client area as the window shows the screen's two images.
Picture WindowOf(const cGameScreen& screen) {
  Picture window(kClientWidth, kClientHeight, kWindowGrey);
  Paste(window, screen.ImgFarm, kImgFarmLeft, kImgFarmTop);
  Paste(window, screen.ImgSeq, kImgSeqLeft, kImgSeqTop);
  return window;
}

std::string Joined(const Problems& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

bool SameBlock(const cBlock& a, const cBlock& b) {
  return a.up == b.up && a.down == b.down && a.right == b.right && a.left == b.left &&
         a.dry == b.dry;
}

testing::AssertionResult ReadsAsPlayed(const cGame& shown, const cGame& played) {
  for (int c = 0; c < played.farm->size; ++c) {
    for (int r = 0; r < played.farm->size; ++r) {
      if (!SameBlock(*shown.farm->block[c][r], *played.farm->block[c][r])) {
        return testing::AssertionFailure() << "cell (" << c << ", " << r << ") reads wrong";
      }
    }
  }
  if (shown.State() != played.State()) return testing::AssertionFailure() << "state reads wrong";
  for (int p = 0; p < kPreviewSlots && played.State() == GameState::Playing; ++p) {
    if (!SameBlock(*shown.seq[p], *played.seq[played.seqIndex + p])) {
      return testing::AssertionFailure() << "preview tile " << p << " reads wrong";
    }
  }
  return testing::AssertionSuccess();
}

struct Shot {
  Picture window;
  cGame shown;
  explicit Shot(const cGameScreen& screen)
      : window(WindowOf(screen)), shown(ReadShownGame(window)) {}
};

constexpr int kPlacements = 12;

void Dot(cCanvas& canvas, int x, int y, TColor color) {
  canvas.penColor = color;
  canvas.Rectangle(x, y, x + 1, y + 1);
}

cBlock Cross(std::uint8_t dry) {
  cBlock b;
  b.up = b.down = b.left = b.right = 1;
  b.dry = dry;
  return b;
}

}  // namespace

// A whole stretch of play, as the end-to-end test follows it: every picture
// reads back as the game played and passes its checks, and the player keeps
// the water flowing.
TEST(ScreenReading, FollowsAGameFromStartUpThroughPlacements) {
  for (const std::int64_t seed : {1, 77, 1'800'000'000}) {
    SCOPED_TRACE(seed);
    cGameScreen screen(seed);
    Shot startup(screen);
    EXPECT_TRUE(ReadsAsPlayed(startup.shown, *screen.game));
    EXPECT_EQ(Joined(CheckPicture(startup.window, startup.shown)), "");
    EXPECT_EQ(Joined(CheckStartup(startup.shown)), "");

    screen.Start(0);
    auto before = std::make_unique<Shot>(screen);
    EXPECT_TRUE(ReadsAsPlayed(before->shown, *screen.game));
    EXPECT_EQ(Joined(CheckStarted(startup.shown, before->shown)), "");

    std::vector<Cell> laid;
    for (int i = 0; i < kPlacements; ++i) {
      const auto cell = PickCell(before->shown);
      ASSERT_TRUE(cell);
      ASSERT_TRUE(screen.Place(CellCentre(cell->first), CellCentre(cell->second)));
      laid.push_back(*cell);
      auto after = std::make_unique<Shot>(screen);
      EXPECT_TRUE(ReadsAsPlayed(after->shown, *screen.game));
      EXPECT_EQ(Joined(CheckPicture(after->window, after->shown)), "");
      EXPECT_EQ(Joined(CheckLaid(before->shown, after->shown, laid)), "");
      before = std::move(after);
    }
    EXPECT_GE(screen.game->farm->CountWatered(), 1 + kPlacements / 2);
  }
}

// Each way a picture can go wrong is reported.
TEST(ScreenReading, ReportsEveryKindOfWrongPicture) {
  const struct {
    const char* name;
    std::function<void(cGameScreen&)> spoil;
    const char* problem;
  } cases[] = {
      {"a pixel of a face", [](cGameScreen& s) { Dot(s.ImgFarm, 10, 10, kGreen); },
       "the farm: pixels differing from its painting: 1"},
      {"a gap between preview slots", [](cGameScreen& s) { Dot(s.ImgSeq, 59, 30, kBlack); },
       "the preview: pixels differing from its painting: 1"},
      {"water far from the source", [](cGameScreen& s) { DrawBlock(Cross(0), s.ImgFarm, 0, 480); },
       "cell (0, 8) is watered though no water reaches it"},
      {"a dry cell under the source",
       [](cGameScreen& s) { DrawBlock(Cross(1), s.ImgFarm, 240, 60); },
       "cell (4, 1) is dry though water reaches it"},
      {"a dry source",
       [](cGameScreen& s) {
         cBlock source = s.game->farm->Source();
         source.dry = 1;
         DrawBlock(source, s.ImgFarm, 240, 0);
       },
       "the source shows ┃, dry"},
      {"a dead end dealt",
       [](cGameScreen& s) {
         cBlock deadEnd;
         deadEnd.left = 1;
         DrawBlock(deadEnd, s.ImgSeq, 0, kPreviewTop);
       },
       "preview tile 3 has fewer than two openings"},
      {"a watered tile dealt",
       [](cGameScreen& s) { DrawBlock(Cross(0), s.ImgSeq, 180, kPreviewTop); },
       "preview tile 0 is watered"},
      {"a preview slot left empty",
       [](cGameScreen& s) {
         s.ImgSeq.penColor = s.ImgSeq.brushColor = kSoil;
         s.ImgSeq.Rectangle(60, kPreviewTop, 119, kPreviewTop + 59);
       },
       "the preview shows 3 tiles of four"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGameScreen screen(5);
    screen.Start(0);
    c.spoil(screen);
    std::string problems;
    try {
      const Shot shot(screen);
      problems = Joined(CheckPicture(shot.window, shot.shown));
    } catch (const std::runtime_error& error) {
      problems = error.what();
    }
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

// A placement is followed only when the picture shows exactly it.
TEST(ScreenReading, ReportsAPlacementThatIsNotTheOneMade) {
  cGameScreen screen(9);
  screen.Start(0);
  const Shot started(screen);
  screen.Place(30, 30);  // the middle of cell (0, 0)
  const Shot first(screen);
  screen.Place(510, 510);  // and of cell (8, 8)
  const Shot second(screen);
  const struct {
    const Shot& before;
    std::vector<Cell> laid;
    const char* problem;
  } cases[] = {
      {first, {{0, 0}}, "cell (8, 8) holds a tile nobody laid there"},
      {first, {{0, 0}, {8, 7}}, "cell (8, 7) is empty"},
      {started, {{0, 0}, {8, 8}}, "cell (0, 0) holds"},
  };
  EXPECT_EQ(Joined(CheckLaid(first.shown, second.shown, {{0, 0}, {8, 8}})), "");
  for (const auto& c : cases) {
    const std::string problems = Joined(CheckLaid(c.before.shown, second.shown, c.laid));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

TEST(ScreenReading, ReadsOnlyAWindowThatShowsTheBoard) {
  EXPECT_THROW(ReadShownGame(Picture(kClientWidth, kClientHeight, kWindowGrey)),
               std::runtime_error);
  EXPECT_THROW(ReadShownGame(Picture(640, 480, kWindowGrey)), std::runtime_error);
}

namespace {

constexpr TColor kCompositorBackground = 0xFF00FF;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// A whole screen with `window` on it at (left, top), as a compositor shows it.
Picture ScreenWith(const Picture& window, int left, int top) {
  Picture screen(kScreenWidth, kScreenHeight, kCompositorBackground);
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) screen.SetPixel(left + x, top + y, window.Pixel(x, y));
  }
  return screen;
}

}  // namespace

// The window is found wherever the compositor put it, mid-game too (the preview's
// tiles have corners like the farm's), and read as the game played.
TEST(ScreenReading, FindsTheWindowAnywhereOnAWholeScreen) {
  cGameScreen screen(3);
  screen.Start(0);
  for (int i = 0; i < 6; ++i) {
    const auto cell = PickCell(Shot(screen).shown);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(screen.Place(CellCentre(cell->first), CellCentre(cell->second)));
  }
  screen.Place(CellCentre(0), CellCentre(0));  // a tile in the corner, against the frame
  const Picture window = WindowOf(screen);
  const std::pair<int, int> places[] = {
      {0, 0},
      {123, 217},
      {kScreenWidth - kClientWidth, 0},
      {kScreenWidth - kClientWidth, kScreenHeight - kClientHeight}};
  for (const auto& [left, top] : places) {
    SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top));
    const Picture whole = ScreenWith(window, left, top);
    EXPECT_EQ(FindClientArea(whole), std::pair(left, top));
    const Picture area = ClientArea(whole);
    EXPECT_TRUE(ReadsAsPlayed(ReadShownGame(area), *screen.game));
    EXPECT_EQ(Joined(CheckPicture(area, ReadShownGame(area))), "");
  }
}

// A board that arrives see-through shows black where the farm should be: no window is found.
TEST(ScreenReading, FindsNoWindowWhereTheFarmIsNotShown) {
  Picture window = WindowOf(cGameScreen(3));
  for (int y = 0; y < kFarmImagePixels; ++y) {
    for (int x = 0; x < kFarmImagePixels; ++x)
      window.SetPixel(kImgFarmLeft + x, kImgFarmTop + y, kBlack);
  }
  const Picture whole = ScreenWith(window, 40, 50);
  EXPECT_EQ(FindClientArea(whole), std::nullopt);
  EXPECT_THROW(ClientArea(whole), std::runtime_error);
  EXPECT_EQ(FindClientArea(Picture(kScreenWidth, kScreenHeight, kCompositorBackground)),
            std::nullopt);
  EXPECT_THROW(Crop(whole, kScreenWidth - 10, 0, 20, 20), std::out_of_range);
}

TEST(ScreenReading, TellsAPageInTheWebPanelFromAnEmptyPanel) {
  constexpr TColor kPage = 0xC07030;  // #3070c0
  Picture window = WindowOf(cGameScreen(3));
  EXPECT_EQ(Joined(CheckPage(window, std::nullopt)), "the web panel shows no page\n");
  auto paint = [&](TColor color, int fromX, int fromY, int toX, int toY) {
    for (int y = kWebBrowserTop + fromY; y < kWebBrowserTop + toY; ++y) {
      for (int x = kWebBrowserLeft + fromX; x < kWebBrowserLeft + toX; ++x)
        window.SetPixel(x, y, color);
    }
  };
  paint(0x202020, 30, 40, 90, 52);  // a line of text
  EXPECT_EQ(Joined(CheckPage(window, std::nullopt)), "");
  EXPECT_NE(Joined(CheckPage(window, kPage)).find("pixels are not the page's #3070c0"),
            std::string::npos);
  paint(kPage, 0, 0, kWebBrowserWidth, kWebBrowserHeight);
  EXPECT_EQ(Joined(CheckPage(window, kPage)), "");
  paint(kWindowGrey, kWebBrowserWidth - 1, kWebBrowserHeight - 1, kWebBrowserWidth,
        kWebBrowserHeight);
  EXPECT_EQ(Joined(CheckPage(window, kPage)),
            "the web panel: 1 pixels are not the page's #3070c0\n");
}

TEST(ReadPpm, ReadsRgbSamplesAndRejectsOtherFiles) {
  using namespace std::string_literals;
  const std::string path = testing::TempDir() + "pellandor_picture.ppm";
  const struct {
    std::string bytes;
    bool readable;
  } files[] = {
      {"P6\n# made by hand\n2 1\n255\n\x10\x20\x30\xff\x00\x80"s, true},
      {"P6 2 1 255\n\x10\x20\x30\xff\x00"s, false},
      {"P3\n2 1\n255\n16 32 48 255 0 128\n"s, false},
      {"P6\n2 1\n65535\n"s + std::string(12, '\0'), false},
  };
  for (const auto& file : files) {
    std::ofstream(path, std::ios::binary) << file.bytes;
    if (!file.readable) {
      EXPECT_THROW(ReadPpm(path), std::runtime_error) << file.bytes;
      continue;
    }
    const Picture picture = ReadPpm(path);
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 1);
    EXPECT_EQ(picture.Pixel(0, 0), 0x302010u);
    EXPECT_EQ(picture.Pixel(1, 0), 0x8000FFu);
  }
  std::remove(path.c_str());
}
