// Which message buses the run talks to: only those the player's session already has.
// SPDX-License-Identifier: MIT
#include "session_bus.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QtGlobal>
#include <memory>

#include "runtime_folder.h"

namespace {

// An address libdbus cannot reach and never autolaunches for: no bus at all.
constexpr const char* kNoBus = "disabled:";

// The bus a systemd login starts for the user, which libdbus itself would find.
QByteArray LoginsBus() {
  if (!RuntimeFolderUsable()) return {};
  const QByteArray socket = qgetenv("XDG_RUNTIME_DIR") + "/bus";
  struct stat status;
  if (lstat(socket.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
      status.st_uid != geteuid()) {
    return {};
  }
  return "unix:path=" + socket;
}

struct cXcbFree {
  void operator()(void* reply) const { free(reply); }
};

// The accessibility bus launcher writes the bus's address on the root window
// of the X display it serves; Qt reads it there only after asking the session bus.
QByteArray AccessibilityBusOnTheDisplay() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return {};
  xcb_connection_t* const display = xcb_connect(nullptr, nullptr);
  QByteArray address;
  if (xcb_connection_has_error(display) == 0) {
    constexpr char kName[] = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, cXcbFree> atom(xcb_intern_atom_reply(
        display, xcb_intern_atom(display, 1, sizeof kName - 1, kName), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    if (atom && atom->atom != XCB_ATOM_NONE) {
      constexpr uint32_t kLongest = 4096 / 4;  // in 32-bit units, as X counts
      const std::unique_ptr<xcb_get_property_reply_t, cXcbFree> property(xcb_get_property_reply(
          display, xcb_get_property(display, 0, root, atom->atom, XCB_ATOM_STRING, 0, kLongest),
          nullptr));
      if (property && property->format == 8 && property->bytes_after == 0) {
        address = QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                             xcb_get_property_value_length(property.get()));
      }
    }
  }
  xcb_disconnect(display);
  return address;
}

}  // namespace

void KeepToTheSessionsBuses() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QByteArray login = LoginsBus();
  if (!login.isEmpty()) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", login);
    return;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
  if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) return;
  const QByteArray readers = AccessibilityBusOnTheDisplay();
  if (!readers.isEmpty()) qputenv("AT_SPI_BUS_ADDRESS", readers);
}
