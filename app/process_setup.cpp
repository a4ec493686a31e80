// The set-up every program that shows the window runs before its application object.
// SPDX-License-Identifier: MIT
#include "process_setup.h"

#include <QFile>

#include "disk_traces.h"
#include "message_handler.h"
#include "panel/panel.h"
#include "run_folder.h"
#include "session_bus.h"
#include "utf8_locale.h"

void PrepareProcess() {
  UseUtf8Characters();
  PreventDiskTraces();
  KeepToTheSessionsBuses();
  // The web panel's module keeps what its engine must write in the run's folder.
  if (!RunFolder().empty()) {
    SetPanelContext({QFile::decodeName(QByteArray::fromStdString(RunFolder()))});
  }
  PrepareWebEngine();
  InstallMessageHandler();
}
