// The screen reader's side of one window: what each of the game's changes says.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "form_view.h"
#include "model/reach.h"
#include "time_marks.h"

class TFarmAccessible;

/// Follows the window's news (view.news) and tells each change to a reader as
/// the focus moving to the cursor's cell, whose name is then the news: the farm
/// taking the focus, the cursor's moves, the tiles laid, the questions asked, a
/// refused Space, the edge, and the countdown's marks. Owned by the window.
class TFormReader : public QObject {
 public:
  explicit TFormReader(const cFormView& view);

  const cFormView view;

 private:
  QString pending;  // news waiting for the farm to take the focus
  bool movingCursor = false;
  cWaterMap water;  // the water as the last placement left it
  // The countdown's marks, the one waiting to be said, and when the farm last spoke
  // and how much.
  cTimeMarks marks;
  int markSeconds = 0;
  QTimer markTimer;
  QElapsedTimer lastTold;
  qsizetype lastToldLength = 0;

  TFarmAccessible* Farm(bool focused = true) const;
  void Tell(const QString& news);
  QString CursorCellText() const;
  QString Answer(FarmKey key) const;
  void FarmFocused();
  void TileLaid(cGridCell cell, bool byKey);
  void Ticked();
  qint64 SpeakingLeftMs() const;
  void TellTimeMark();

  static constexpr qint64 kMsPerCharacter = 100;
};
