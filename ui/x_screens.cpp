// The X server's screens as Qt will find them, read before Qt connects.
// SPDX-License-Identifier: MIT
#include "x_screens.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct cFree {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using cReply = std::unique_ptr<Reply, cFree>;

struct cDisconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

struct cRect {
  int left, top, right, bottom;  // right and bottom excluded
};

cRect Intersection(cRect a, cRect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  const cReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

cReply<xcb_get_property_reply_t> Property(xcb_connection_t* x, xcb_window_t root,
                                          xcb_atom_t property, xcb_atom_t type) {
  constexpr std::uint32_t kLongest = 1 << 20;  // in 32-bit units, far past any resource list
  return cReply<xcb_get_property_reply_t>(xcb_get_property_reply(
      x, xcb_get_property(x, 0, root, property, type, 0, kLongest), nullptr));
}

// Qt takes Xft.dpi from the resource list xrdb writes on the root window, one
// "name:\tvalue" a line, and only a whole number.
int XftDpi(xcb_connection_t* x, xcb_window_t root) {
  const auto reply = Property(x, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING);
  if (!reply) return 0;
  const std::string_view resources(
      static_cast<const char*>(xcb_get_property_value(reply.get())),
      static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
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
cRect WorkArea(xcb_connection_t* x, const xcb_screen_t& screen) {
  const cRect whole{0, 0, screen.width_in_pixels, screen.height_in_pixels};
  const auto areas = Property(x, screen.root, Atom(x, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
  if (!areas || areas->format != 32) return whole;
  const auto desktop = Property(x, screen.root, Atom(x, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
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
  const cReply<xcb_get_atom_name_reply_t> reply(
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
std::vector<cScreenArea> Monitors(xcb_connection_t* x, const xcb_screen_t& screen, cRect work) {
  const cReply<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(x, xcb_randr_query_version(x, 1, 5), nullptr));
  std::vector<cScreenArea> screens;
  if (version && (version->major_version > 1 || version->minor_version >= 5)) {
    const cReply<xcb_randr_get_monitors_reply_t> monitors(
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
  int number = 0;
  const std::unique_ptr<xcb_connection_t, cDisconnect> x(xcb_connect(nullptr, &number));
  if (!x || xcb_connection_has_error(x.get())) return std::nullopt;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.get()));
  for (int i = 0; i < number && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return std::nullopt;
  const xcb_screen_t& screen = *it.data;
  cXScreens found;
  found.xftDpi = XftDpi(x.get(), screen.root);
  found.screens = Monitors(x.get(), screen, WorkArea(x.get(), screen));
  return found;
}
