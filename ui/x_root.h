// One short connection to the X server of DISPLAY, to read its root window before Qt connects.
// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

/// xcb hands out its replies from malloc: each is freed with its owner.
struct cXcbFree {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using cXcbReply = std::unique_ptr<Reply, cXcbFree>;

/// The X server of DISPLAY and the root window of DISPLAY's screen; the
/// connection closes when this goes.
class cXRoot {
 public:
  /// Nothing when no X server answers.
  static std::optional<cXRoot> Connect();

  xcb_connection_t* Connection() const { return connection.get(); }
  const xcb_screen_t& Screen() const { return *screen; }

  /// The server's atom for `name`; XCB_ATOM_NONE when it has none (none is made).
  xcb_atom_t Atom(const char* name) const;

  /// The root window's `property` of `type`, up to `longest` 32-bit units;
  /// null when the server gives none.
  cXcbReply<xcb_get_property_reply_t> Property(xcb_atom_t property, xcb_atom_t type,
                                               std::uint32_t longest) const;

  /// The root window's `property` of `type` as 8-bit text, when it is there
  /// whole within `longestBytes`; empty otherwise.
  std::string Text(xcb_atom_t property, xcb_atom_t type, std::uint32_t longestBytes) const;

 private:
  struct cDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
  };
  using cConnection = std::unique_ptr<xcb_connection_t, cDisconnect>;

  cXRoot(cConnection connection, const xcb_screen_t& screen)
      : connection(std::move(connection)), screen(&screen) {}

  cConnection connection;
  const xcb_screen_t* screen;  // in the connection's setup, which lives as long as it does
};
