// Asks an X window to close, as a window manager does when the player clicks its close button.
// SPDX-License-Identifier: MIT
// Usage: pellandor_close_request WINDOW_ID
// The window is sent WM_PROTOCOLS with WM_DELETE_WINDOW, the request a program
// answers by closing; the display needs no window manager for it.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pellandor_close_request WINDOW_ID\n", stderr);
    return 2;
  }
  const xcb_window_t window = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(connection.get())) {
    std::fputs("pellandor_close_request: cannot open the display\n", stderr);
    return 1;
  }
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = Atom(connection.get(), "WM_PROTOCOLS");
  request.data.data32[0] = Atom(connection.get(), "WM_DELETE_WINDOW");
  request.data.data32[1] = XCB_CURRENT_TIME;
  const xcb_void_cookie_t sent =
      xcb_send_event_checked(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                             reinterpret_cast<const char*>(&request));
  const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
      xcb_request_check(connection.get(), sent), &std::free);
  if (error) {
    std::fprintf(stderr, "pellandor_close_request: no window 0x%x\n", window);
    return 1;
  }
  return 0;
}
