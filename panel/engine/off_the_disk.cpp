// Where the engine writes what it must, so that nothing of the page is left on the disk.
// SPDX-License-Identifier: MIT
#include "off_the_disk.h"

#include <nss.h>

#include <QWebEngineProfile>

namespace {

// The engine's network service, in the game's process, opens its certificate
// store at the first https load, as the database ~/.pki/nssdb that a run
// would leave behind. A store opened first in memory, with the system's roots
// as the engine loads them, is the one it then uses: the engine keeps only
// the (empty) folder, which the game takes away at its end. Done as the
// module is loaded, before the engine has started.
const bool certificatesInMemory = NSS_IsInitialized() || NSS_NoDB_Init(nullptr) == SECSuccess;

}  // namespace

void KeepProfileOffTheDisk(QWebEngineProfile& profile, const QString& scratch) {
  static_cast<void>(certificatesInMemory);
  if (scratch.isEmpty()) return;
  profile.setPersistentStoragePath(scratch + QStringLiteral("/engine"));
  profile.setCachePath(scratch + QStringLiteral("/engine-cache"));
}
