// Which message buses the run talks to: only those the player's session already has.
// SPDX-License-Identifier: MIT
#include "session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <optional>

#include "runtime_folder.h"
#include "ui/x_root.h"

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

// The accessibility bus launcher writes the bus's address on the root window
// of the X display it serves; Qt reads it there only after asking the session bus.
QByteArray AccessibilityBusOnTheDisplay() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return {};
  const std::optional<cXRoot> x = cXRoot::Connect();
  if (!x) return {};
  constexpr std::uint32_t kLongest = 4096;  // bytes: an address is a path and a guid
  return QByteArray::fromStdString(x->Text(x->Atom("AT_SPI_BUS"), XCB_ATOM_STRING, kLongest));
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
