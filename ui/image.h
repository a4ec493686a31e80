// A widget that shows one of the game's canvases pixel for pixel.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

#include "paint/canvas.h"
#include "paint/keyboard_cursor.h"

/// Shows a canvas at its own size, unscaled and unsmoothed, and reports mouse
/// releases in the canvas's coordinates. After a press on the image Qt keeps
/// the mouse with it, so a release may lie left of, above or past the image.
/// The canvas is painted for the screen's device pixels (cCanvas's ratio);
/// sizes and coordinates stay the painting's own.
///
/// With keyboard focus it shows the keyboard's cursor (cCursor) on one cell of
/// the farm: the arrows move it, Space or Enter lay on its cell, the letters of
/// FarmLetter ask the farm questions. The image only maps the keys; the cursor
/// holds the rules.
class TImage : public QWidget {
 public:
  TImage(const cCanvas& canvas, QWidget* parent);

  /// Called with the release point for any button and any modifier.
  std::function<void(int x, int y)> OnMouseUp;
  /// Called with the cursor's cell when Space or Enter lays a tile there.
  std::function<void(cGridCell cell)> OnLay;
  /// Called before a paint when the screen's ratio is not the canvas's: the
  /// owner paints the canvas again for it.
  std::function<void(double ratio)> OnRatioChange;
  /// Called whenever the cursor moves to another cell.
  std::function<void()> OnCursorMove;
  /// Called with a question key (IsQuestion), whatever Shift or Caps Lock.
  std::function<void(FarmKey key)> OnAsk;
  /// Called when the farm's edge stops an arrow.
  std::function<void()> OnEdge;

  /// The cursor stays on a farm of `count` cells a side; with 0 there is no cursor.
  void SetCursorCells(int count);
  /// Column and row of the cell under the cursor.
  QPoint Cursor() const { return {cursor.cell.column, cursor.cell.row}; }
  cGridCell CursorCell() const { return cursor.cell; }
  void SetCursor(cGridCell cell);
  /// Space on `cell`, for a reader's press: the cursor goes there, its move not
  /// told (the placement or refusal is), and lays the tile as Space does.
  void LayAt(cGridCell cell);
  /// Just below the source of `farm`, where play begins.
  void HomeCursor(const cFarm& farm);
  /// Keeps the cursor out of sight until a key is pressed on the image or Tab brings it back.
  void HideCursorUntilKey();
  /// Brings a hidden cursor back at once, for a player who has just used the keys.
  void ShowCursor();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  const cCanvas& canvas;
  double askedRatio = 0;  // the last screen ratio the canvas was asked to repaint for
  cCursor cursor;

  void PaintCursor(QPainter& painter, double ratio) const;
  /// Repaints and tells of a move when the cursor's cell differs from `before`.
  void CursorChanged(cGridCell before, bool wasShown);
};
