// One short connection to the X server of DISPLAY, to read its root window before Qt connects.
// SPDX-License-Identifier: MIT
#include "x_root.h"

#include <cstring>
#include <utility>

std::optional<cXRoot> cXRoot::Connect() {
  int number = 0;
  cConnection connection(xcb_connect(nullptr, &number));
  if (!connection || xcb_connection_has_error(connection.get())) return std::nullopt;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int i = 0; i < number && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return std::nullopt;
  const xcb_screen_t& screen = *it.data;
  return cXRoot(std::move(connection), screen);
}

xcb_atom_t cXRoot::Atom(const char* name) const {
  xcb_connection_t* x = Connection();
  const cXcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

cXcbReply<xcb_get_property_reply_t> cXRoot::Property(xcb_atom_t property, xcb_atom_t type,
                                                     std::uint32_t longest) const {
  xcb_connection_t* x = Connection();
  return cXcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
      x, xcb_get_property(x, 0, screen->root, property, type, 0, longest), nullptr));
}

std::string cXRoot::Text(xcb_atom_t property, xcb_atom_t type, std::uint32_t longestBytes) const {
  if (property == XCB_ATOM_NONE) return {};
  constexpr std::uint32_t kUnitBytes = 4;  // X counts a property's length in 32-bit units
  const auto reply = Property(property, type, (longestBytes + kUnitBytes - 1) / kUnitBytes);
  if (!reply || reply->format != 8 || reply->bytes_after != 0) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}
