// The X server's screens as Qt will find them, read before Qt connects.
// SPDX-License-Identifier: MIT
#include "x_screens.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "x_root.h"

namespace {

// Far past any resource list or list of work areas.
constexpr std::uint32_t kLongestUnits = 1 << 20;  // in 32-bit units, as X counts

struct cRect {
  int left, top, right, bottom;  // right and bottom excluded
};

cRect Intersection(cRect a, cRect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Qt takes Xft.dpi from the resource list xrdb writes on the root window, one
// "name:\tvalue" a line, and only a whole number.
int XftDpi(const cXRoot& x) {
  const std::string text = x.Text(XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 4 * kLongestUnits);
  const std::string_view resources(text);
  constexpr std::string_view kKey = "Xft.dpi:\t";
  std::size_t start = 0;
  while (start < resources.size()) {
    const std::size_t end = std::min(resources.find('\n', start), resources.size());
    const std::string_view line = resources.substr(start, end - start);
    if (line.substr(0, kKey.size()) == kKey) {
      const std::string value(line.substr(kKey.size()));
      char* rest = nullptr;
      const long dpi = std::strtol(value.c_str(), &rest, 10);
      return rest != value.c_str() && *rest == '\0' && dpi > 0 ? static_cast<int>(dpi) : 0;
    }
    start = end + 1;
  }
  return 0;
}

// The window manager's work area on the current desktop; the whole root without one.
cRect WorkArea(const cXRoot& x) {
  const xcb_screen_t& screen = x.Screen();
  const cRect whole{0, 0, screen.width_in_pixels, screen.height_in_pixels};
  const auto areas = x.Property(x.Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL, kLongestUnits);
  if (!areas || areas->format != 32) return whole;
  const auto desktop = x.Property(x.Atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, kLongestUnits);
  std::uint32_t index = 0;
  if (desktop && desktop->format == 32 && xcb_get_property_value_length(desktop.get()) >= 4) {
    index = *static_cast<const std::uint32_t*>(xcb_get_property_value(desktop.get()));
  }
  const auto count = static_cast<std::uint32_t>(xcb_get_property_value_length(areas.get()) / 16);
  if (index >= count) return whole;
  const auto* area =
      static_cast<const std::uint32_t*>(xcb_get_property_value(areas.get())) + 4 * index;
  return Intersection(whole,
                      {static_cast<int>(area[0]), static_cast<int>(area[1]),
                       static_cast<int>(area[0] + area[2]), static_cast<int>(area[1] + area[3])});
}

std::string AtomName(xcb_connection_t* x, xcb_atom_t atom) {
  const cXcbReply<xcb_get_atom_name_reply_t> reply(
      xcb_get_atom_name_reply(x, xcb_get_atom_name(x, atom), nullptr));
  if (!reply) return {};
  return std::string(xcb_get_atom_name_name(reply.get()),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

cScreenArea AreaOn(cRect monitor, cRect work, std::string name) {
  const cRect area = Intersection(monitor, work);
  return {std::move(name), std::max(0, area.right - area.left),
          std::max(0, area.bottom - area.top)};
}

// Qt 6 lists RandR 1.5's monitors, named as the server names them; an older server is one screen.
std::vector<cScreenArea> Monitors(const cXRoot& root, cRect work) {
  xcb_connection_t* x = root.Connection();
  const xcb_screen_t& screen = root.Screen();
  const cXcbReply<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(x, xcb_randr_query_version(x, 1, 5), nullptr));
  std::vector<cScreenArea> screens;
  if (version && (version->major_version > 1 || version->minor_version >= 5)) {
    const cXcbReply<xcb_randr_get_monitors_reply_t> monitors(
        xcb_randr_get_monitors_reply(x, xcb_randr_get_monitors(x, screen.root, 1), nullptr));
    if (monitors) {
      for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
           xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& m = *it.data;
        screens.push_back(
            AreaOn({m.x, m.y, m.x + m.width, m.y + m.height}, work, AtomName(x, m.name)));
      }
    }
  }
  if (screens.empty()) {
    screens.push_back(AreaOn({0, 0, screen.width_in_pixels, screen.height_in_pixels}, work, ""));
  }
  return screens;
}

}  // namespace

std::optional<cXScreens> ReadXScreens() {
  const std::optional<cXRoot> x = cXRoot::Connect();
  if (!x) return std::nullopt;
  cXScreens found;
  found.xftDpi = XftDpi(*x);
  found.screens = Monitors(*x, WorkArea(*x));
  return found;
}
