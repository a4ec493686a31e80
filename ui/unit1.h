// The main window: the board, the controls around it, and the web panel.
// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "focus_flow.h"
#include "form_view.h"
#include "image.h"
#include "paint/game_screen.h"
#include "panel/panel.h"

/// Calendar time in whole seconds.
std::int64_t CalendarSeconds();

/// The game's one window. Each event goes to the game's rules, and the
/// controls then show the game's values: Start's enabled state, the size, the
/// time left and the score. The window keeps no game state of its own.
class TForm1 : public QWidget {
 public:
  /// `clock` gives calendar seconds; it also seeds the tiles, once.
  explicit TForm1(std::function<std::int64_t()> clock = CalendarSeconds);

  // The game and its two images come first: the image controls show them.
  std::function<std::int64_t()> clock;
  std::unique_ptr<cGameScreen> screen;

  /// The farm, 540 × 540: the cells, the source, the water, and the keyboard's cursor.
  TImage ImgFarm;
  /// The preview strip: the current tile on the right, under "DIG", the next three to its left.
  TImage ImgSeq;
  /// "DIG", over the current tile.
  QLabel Label1;
  /// "剩余时间：" (time left), the caption under LblTimeUsed.
  QLabel Label2;
  /// The seconds left in the game.
  QLabel LblTimeUsed;
  /// 开始 (Start): deals the tiles and starts the countdown; greyed out while a game is on.
  QPushButton Button1;
  /// The one-second tick of the countdown.
  QTimer Timer1;
  /// "得分：" (score), the caption beside LblScore.
  QLabel Label3;
  /// The score, shown when the last tile is laid.
  QLabel LblScore;
  /// 设定 (settings): the size bar and 重设农地.
  QGroupBox GroupBox1;
  /// "农地大小：" (farm size), the caption under LblSize.
  QLabel Label4;
  /// The size bar: the farm's size, 5 to 9, for the next reset.
  QSlider TrackBar1;
  /// 重设农地 (reset farm): an empty farm of the chosen size, and Start again.
  QPushButton Button2;
  /// The size chosen on the size bar.
  QLabel LblSize;
  /// The web panel with the maker's page.
  TWebBrowser WebBrowser1;

  /// The window's changes of state, for whoever listens (the screen reader's code).
  cFormNews news;

  void ImgFarmMouseUp(int x, int y);
  /// Space or Enter on the farm: the current tile on the cursor's cell.
  void ImgFarmLay(cGridCell cell);
  /// A question key on the farm; a jump moves the cursor to the cell it finds.
  /// Either is told as news.asked.
  void ImgFarmAsk(FarmKey key);
  void Button1Click();
  void Button2Click();
  void Timer1Timer();
  void TrackBar1Change(int position);
  /// Opens the start page in the web panel, once the window is built.
  void FormCreate();

  /// The start page: the maker's host and its path, as one address without a scheme.
  static QString StartPageAddress();

 private:
  /// Builds the controls from the window's one table of them, then the settings no table holds.
  void BuildControls();
  void PlaceOnScreen();
  void WireEvents();
  void ShowState();
  void KeepTimerWithTheGame(GameState state);
  /// What a screen reader may see of the window.
  cFormView View();
  /// Tells whoever listens of a tile laid on `cell`.
  void TellPlacement(cGridCell cell, bool byKey);
  unsigned paintingsShown = 0;
  bool jumping = false;             ///< a jump moves the cursor: its answer is told, not the move
  TFocusFlow* focusFlow = nullptr;  ///< owned by Button1, as Qt's children are

  /// Runs one event's work; a failure is shown in the error box and the
  /// controls still show whatever the work had already changed.
  template <typename Work>
  void Handle(Work&& work);
};
