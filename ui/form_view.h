// What the screen reader's code sees of the window, and the news the window gives it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "image.h"
#include "model/game.h"
#include "paint/game_screen.h"

class QAbstractButton;

/// The window's changes of state, told after each event has run. Each hook
/// may be left empty; the screen reader's code sets them when it is installed.
struct cFormNews {
  /// A tile went on `cell`; `byKey` when the keyboard's cursor laid it. After the
  /// last tile the game is Finished and its score shown.
  std::function<void(cGridCell cell, bool byKey)> tileLaid;
  /// A reset replaced the farm with an empty one.
  std::function<void()> farmReplaced;
  /// The farm took the keyboard focus.
  std::function<void()> farmFocused;
  /// The keyboard's cursor stands on another cell (but for a jump).
  std::function<void()> cursorMoved;
  /// The player asked the farm a question (T, S, W, N), or jumped (J, E): the
  /// cursor stands where the jump took it, and no cursorMoved is told for it.
  std::function<void(FarmKey key)> asked;
  /// Space or Enter on `cell` laid nothing.
  std::function<void(cGridCell cell)> layRefused;
  /// An arrow was stopped by the farm's edge.
  std::function<void()> edgeBumped;
  /// The countdown showed its seconds again.
  std::function<void()> ticked;
};

/// The window as a screen reader meets it: the game read-only, the farm (whose
/// cursor and focus a reader follows) and the controls spoken from the game.
struct cFormView {
  QWidget& window;
  const cGameScreen& screen;
  TImage& farm;
  QWidget& preview;
  QLabel& timeLeft;
  QLabel& score;
  QLabel& size;
  /// The caption labels whose words the number labels above already say.
  std::vector<const QWidget*> captions;
  /// The boxes that hold captions besides the window itself.
  std::vector<QWidget*> boxes;
  cFormNews& news;
  /// The push buttons, spoken as Qt speaks them, placed on the screen as it shows them.
  std::vector<QAbstractButton*> buttons;
  /// The web panel: a region of its own, whose page a reader meets only while
  /// the keys are in it, and then alone.
  QWidget& panel;

  const cGame& Game() const { return *screen.game; }
};
