// Where the keyboard focus goes as a game starts, ends and is reset.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

#include "image.h"
#include "watchers.h"

/// The keyboard's road through a game: Start hands the focus to the farm, the
/// end leaves it there (a key on a full farm lays nothing, so no single key
/// costs the score), and a reset hands it to Start, so Space begins the next game.
class TFocusFlow : public QObject {
 public:
  TFocusFlow(QPushButton& start, TImage& farm);

  /// Called before Start greys out, which would hand the focus to the size bar
  /// (where the next arrow would change the size, and the score's multiplier,
  /// mid-game, and a reader would hear it pass): the farm takes it first. After
  /// a click the cursor stays hidden: a mouse player's board looks as always;
  /// after a key it shows, even where a click hid it before.
  void Started();
  /// The farm is empty again: the cursor goes under its source, and Start takes the focus.
  void Reset(const cFarm& farm);

 private:
  QPushButton& start;
  TImage& farm;
  TPressWatcher& startPress;
};
