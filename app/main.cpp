// Pellandor: brings up the application and its one window, and runs the game.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <exception>

#include "app/process_setup.h"
#include "display_fault.h"
#include "reader_held_keys.h"
#include "ui/error_box.h"
#include "ui/icons.h"
#include "ui/unit1.h"
#include "ui/window_scale.h"

int main(int argc, char** argv) {
  PrepareProcess();
  WatchForNoDisplay();
  // Set before Qt reads its scale, as the application object is built, and put back after.
  const cSavedVariables playersScale = FitScaleToScreens();
  QApplication application(argc, argv);
  RestoreVariables(playersScale);
  DisplayFound();
  if (!DisplayCanShowTheGame()) return 1;
  application.setWindowIcon(ProgramIcon());
  // Lets the desktop match the window to the game's menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pellandor.Pellandor"));
  try {
    TForm1 Form1;
    Form1.FormCreate();
    Form1.show();
    const int status = application.exec();
    LetHeldKeysGo();
    return status;
  } catch (...) {
    ShowErrorBox(ErrorMessage(std::current_exception()));
    return 1;  // the game could not go on
  }
}
