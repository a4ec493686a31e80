// What the engine leaves under the home whatever it is told.
// SPDX-License-Identifier: MIT
#include "panel/panel.h"

// The certificate store's ~/.pki/nssdb: the module opens the store in memory,
// but the engine still makes the (empty) folder.
QStringList EngineFoldersUnder(const QString& home) {
  return {home + QStringLiteral("/.pki"), home + QStringLiteral("/.pki/nssdb")};
}
