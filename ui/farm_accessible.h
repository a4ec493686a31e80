// The farm as a screen reader sees it: a grid of cells that the cursor moves through.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <array>
#include <map>

#include "form_view.h"

/// The farm image as a canvas of N × N cells, row by row, each of which says its
/// own place. A reader speaks a change of focus from one object to another, so
/// the cursor's moves and the game's news are told as the focus moving to a
/// cell, whose name is then the news. It is no table to a reader: Orca reads a
/// whole row of a table on every Up or Down, and here one arrow says one cell.
/// The cells are made only when the reader asks for them; each can be pressed,
/// which lays the tile there as Space does.
class TFarmAccessible : public QAccessibleWidget {
 public:
  explicit TFarmAccessible(const cFormView& view);
  ~TFarmAccessible() override;

  /// Focus moves to the cell under the cursor; `news`, when there is any, is
  /// its name until the cursor moves. For news the cell is a second object of
  /// the same cell, so a reader speaks it even where the cursor did not move;
  /// the first stays valid.
  void FocusCursorCell(const QString& news = {});
  /// The farm was replaced: its cells are made again when asked for.
  void ForgetCells();

  QString text(QAccessible::Text what) const override;
  QRect rect() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // What the cells ask of the farm.
  const cFormView& view;
  int Size() const;
  int CursorIndex() const;
  /// Whether `twin` is the object a reader meets for cell `index` now.
  bool IsCurrent(int index, int twin) const;
  /// The name of the current object of cell `index` after news of it.
  QString NewsFor(int index, int twin) const;
  /// Space on cell `index`: the cursor goes there, unannounced, and lays the tile.
  void Press(int index) const;

 private:
  /// The two objects of one cell, and which of them a reader meets now.
  struct cTwins {
    std::array<QAccessible::Id, 2> ids{};
    int current = 0;
  };
  mutable std::map<int, cTwins> cells;
  QString news;
  int newsCell = -1;
};
