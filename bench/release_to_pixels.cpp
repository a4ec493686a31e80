// SPDX-License-Identifier: MIT
// Release on the farm → the cell's pixels changed on the X server, over whole games.
// Usage: pellandor_release_to_pixels WINDOW PID GAMES [GAP_MS]
// Plays GAMES 9 × 9 games in the game's window WINDOW (process PID) as a player's mouse
// would, through XTest: Reset, Start, then a release on every empty cell. Each release is
// timed until the server reports damage over that cell (XDamage, every rectangle as it is
// drawn): the pixels on screen have changed. After each game it prints the game's memory
// from /proc/PID/smaps_rollup; at the end the placements' median, p99, worst, and how many
// took longer than a 60 Hz frame.
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/window_geometry.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSize = 9;
constexpr int kCellPixels = 60;
constexpr auto kPatience = std::chrono::seconds(60);  // a game under a heap profiler is slow
constexpr double kFrameMs = 1000.0 / 60;

struct cArea {
  int x, y, width, height;
  bool Meets(const xcb_rectangle_t& r) const {
    return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
  }
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

// Reset sits in the settings group, at its place within the group.
constexpr cArea kReset{kGroupBox1Place.left + 152, kGroupBox1Place.top + 24, 81, 49};
constexpr cArea kStart{kButton1Place.left, kButton1Place.top, kButton1Place.width,
                       kButton1Place.height};
constexpr cArea kPreview{kImgSeqPlace.left, kImgSeqPlace.top, kImgSeqPlace.width,
                         kImgSeqPlace.height};
constexpr cArea kFarm{kImgFarmPlace.left, kImgFarmPlace.top, kImgFarmPlace.width,
                      kImgFarmPlace.height};

[[noreturn]] void Die(const char* why) {
  std::fprintf(stderr, "release_to_pixels: %s\n", why);
  std::exit(1);
}

class cScreen {
 public:
  explicit cScreen(xcb_window_t window) : window(window) {
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) Die("no X display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) Die("the X server has no DAMAGE");
    damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                        nullptr));
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_damage_damage_t damageId = xcb_generate_id(connection);
    xcb_damage_create(connection, damageId, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    auto* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    if (!origin) Die("no such window");
    originX = origin->dst_x;
    originY = origin->dst_y;
    free(origin);
    xcb_flush(connection);
  }
  ~cScreen() { xcb_disconnect(connection); }

  // Press and release at a point of the window; returns when the release was sent.
  Clock::time_point Click(int x, int y) {
    Drain();
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, originX + x,
                        originY + y, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    const Clock::time_point sent = Clock::now();
    xcb_flush(connection);
    return sent;
  }

  // When the window's pixels within `area` next change, or nothing after kPatience.
  std::optional<Clock::time_point> Damaged(const cArea& area) {
    const Clock::time_point deadline = Clock::now() + kPatience;
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        const bool hit = (event->response_type & 0x7f) == damageEvent &&
                         area.Meets(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area);
        free(event);
        if (hit) return Clock::now();
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left.count()));
      if (xcb_connection_has_error(connection)) Die("the X connection broke");
    }
  }

  // Lets `ms` pass, reading what the server says meanwhile.
  void Idle(int ms) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
      Drain();
      pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&fd, 1, 1);
    }
  }

 private:
  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) free(event);
  }

  xcb_connection_t* connection;
  xcb_window_t window;
  xcb_window_t root = 0;
  int originX = 0, originY = 0;
  int damageEvent = 0;
};

// "Rss", "Pss", "Anonymous" of the process, in kB, in that order.
std::string Memory(const std::string& pid) {
  std::ifstream rollup("/proc/" + pid + "/smaps_rollup");
  std::string line, out;
  while (std::getline(rollup, line)) {
    for (const char* field : {"Rss:", "Pss:", "Anonymous:"}) {
      if (line.rfind(field, 0) == 0)
        out += " " + std::to_string(std::atol(line.c_str() + std::string(field).size()));
    }
  }
  return out;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Die("usage: pellandor_release_to_pixels WINDOW PID GAMES [GAP_MS]");
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const std::string pid = argv[2];
  const int games = std::atoi(argv[3]);
  const int gap = argc > 4 ? std::atoi(argv[4]) : 100;
  cScreen screen(window);
  std::vector<double> latencies;
  int unpainted = 0;
  std::printf("game 0 rss_kB pss_kB anon_kB%s\n", Memory(pid).c_str());
  for (int game = 1; game <= games; ++game) {
    screen.Click(kReset.CentreX(), kReset.CentreY());
    if (!screen.Damaged(kFarm)) Die("Reset painted no farm");
    screen.Idle(gap);
    screen.Click(kStart.CentreX(), kStart.CentreY());
    if (!screen.Damaged(kPreview)) Die("Start painted no preview");
    screen.Idle(gap);
    for (int row = 0; row < kSize; ++row) {
      for (int column = 0; column < kSize; ++column) {
        if (row == 0 && column == kSize / 2) continue;  // the source
        const cArea cell{kFarm.x + kCellPixels * column, kFarm.y + kCellPixels * row, kCellPixels,
                         kCellPixels};
        const Clock::time_point sent = screen.Click(cell.x + 29, cell.y + 29);
        const std::optional<Clock::time_point> shown = screen.Damaged(cell);
        if (shown) {
          latencies.push_back(Ms(*shown - sent));
          if (latencies.back() > kFrameMs) {
            std::printf("slow game %d cell %d,%d %.2f ms\n", game, column, row, latencies.back());
          }
        } else {
          ++unpainted;
        }
        screen.Idle(gap);
      }
    }
    std::printf("game %d rss_kB pss_kB anon_kB%s\n", game, Memory(pid).c_str());
    std::fflush(stdout);
  }
  if (latencies.empty()) Die("no placement was painted");
  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double q) { return sorted[static_cast<size_t>(q * (sorted.size() - 1))]; };
  const auto slow =
      std::count_if(sorted.begin(), sorted.end(), [](double v) { return v > kFrameMs; });
  std::printf("placements %zu unpainted %d median_ms %.3f p99_ms %.3f max_ms %.3f over_frame %ld\n",
              sorted.size(), unpainted, at(0.5), at(0.99), sorted.back(), static_cast<long>(slow));
  return 0;
}
