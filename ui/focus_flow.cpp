// Where the keyboard focus goes as a game starts, ends and is reset.
// SPDX-License-Identifier: MIT
#include "focus_flow.h"

TFocusFlow::TFocusFlow(QPushButton& start, TImage& farm)
    : QObject(&start), start(start), farm(farm), startPress(*new TPressWatcher(start)) {}

void TFocusFlow::Started() {
  farm.setFocus(Qt::OtherFocusReason);
  // A cursor a mouse Start hid before shows again once a game is started by key.
  if (startPress.ByKey()) {
    farm.ShowCursor();
  } else {
    farm.HideCursorUntilKey();
  }
}

void TFocusFlow::Reset(const cFarm& newFarm) {
  farm.HomeCursor(newFarm);
  if (start.isEnabled()) start.setFocus(Qt::OtherFocusReason);
}
