// The panel's page read by a screen reader.
// SPDX-License-Identifier: MIT
#include "page_readers.h"

#include <QByteArray>

// A screen reader reads the panel's page only if the engine builds its accessibility tree,
// which Qt's engine does on Linux only when this variable is set when it starts. Set, it
// still costs nothing until an assistive technology switches the accessibility bus on:
// the engine builds the tree when Qt's accessibility becomes active, before the panel
// starts or at any time after.
void LetReadersReadPages() {
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) {
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
  }
}
