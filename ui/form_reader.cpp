// The screen reader's side of one window: what each of the game's changes says.
// SPDX-License-Identifier: MIT
#include "form_reader.h"

#include <QAccessible>
#include <algorithm>
#include <utility>

#include "accessible_text.h"
#include "farm_accessible.h"

TFormReader::TFormReader(const cFormView& view)
    : QObject(&view.window), view(view), water(WaterMap(*view.Game().farm)) {
  cFormNews& news = this->view.news;
  news.farmFocused = [this] { FarmFocused(); };
  news.cursorMoved = [this] {
    if (!movingCursor) Tell({});
  };
  news.tileLaid = [this](cGridCell cell, bool byKey) { TileLaid(cell, byKey); };
  news.asked = [this](FarmKey key) { Tell(Answer(key)); };
  news.layRefused = [this](cGridCell cell) { Tell(DescribeRefusal(this->view.Game(), cell)); };
  news.edgeBumped = [this] { Tell(DescribeEdge()); };
  news.ticked = [this] { Ticked(); };
  news.farmReplaced = [this] {
    water = WaterMap(*this->view.Game().farm);
    if (TFarmAccessible* farm = Farm(false)) {
      farm->ForgetCells();
      // The farm's name says its size: a reader keeps names until it is told they changed.
      QAccessibleEvent renamed(&this->view.farm, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&renamed);
    }
  };
  markTimer.setSingleShot(true);
  connect(&markTimer, &QTimer::timeout, this, [this] { TellTimeMark(); });
}

// Only a reader that has asked for the farm has a farm object to tell.
TFarmAccessible* TFormReader::Farm(bool focused) const {
  if (!QAccessible::isActive() || (focused && !view.farm.hasFocus())) return nullptr;
  return dynamic_cast<TFarmAccessible*>(QAccessible::queryAccessibleInterface(&view.farm));
}

void TFormReader::Tell(const QString& news) {
  TFarmAccessible* farm = Farm();
  if (!farm) return;
  lastTold.start();
  lastToldLength = news.isEmpty() ? 12 : news.size();  // a cell's name is about 12 long
  farm->FocusCursorCell(news);
}

QString TFormReader::CursorCellText() const {
  const cGridCell cell = view.farm.CursorCell();
  return DescribeCell(*view.Game().farm, cell.column, cell.row);
}

QString TFormReader::Answer(FarmKey key) const {
  const cGame& game = view.Game();
  const cGridCell cursor = view.farm.CursorCell();
  switch (key) {
    case FarmKey::TimeScore:
      return DescribeTimeAndScore(game);
    case FarmKey::Summary:
      return DescribeSummary(game);
    case FarmKey::Neighbours:
      return DescribeNeighbours(*game.farm, cursor);
    case FarmKey::JumpJoin:
    case FarmKey::JumpEmpty:
      return DescribeJump(game, cursor, key == FarmKey::JumpJoin);
    default:
      return DescribeTilesToLay(game);
  }
}

// The reader hears the farm itself first, then its cell with the tiles to lay.
void TFormReader::FarmFocused() {
  const QString news =
      pending.isEmpty() ? DescribeTilesToLay(view.Game()) + QStringLiteral("。") + CursorCellText()
                        : pending;
  pending.clear();
  Tell(news);
}

// A tile laid by the mouse is told as one laid by a key: the cursor and the
// focus come to its cell, so the next key plays on from there.
void TFormReader::TileLaid(cGridCell cell, bool byKey) {
  const cWaterMap before = std::exchange(water, WaterMap(*view.Game().farm));
  if (!QAccessible::isActive()) return;
  const QString news = DescribePlacement(view.Game(), cell, before);
  if (byKey) return Tell(news);
  movingCursor = true;
  view.farm.SetCursor(cell);
  movingCursor = false;
  if (view.farm.hasFocus()) return Tell(news);
  pending = news;
  view.farm.setFocus(Qt::MouseFocusReason);
}

void TFormReader::Ticked() {
  const cGame& game = view.Game();
  if (game.State() != GameState::Playing) return;
  const std::optional<int> mark = marks.Shown(game.startTime, game.lblTimeUsed);
  if (!mark) return;
  markSeconds = *mark;
  markTimer.start(std::max<qint64>(0, SpeakingLeftMs()));
}

// Every reader's events cut off what it is saying, and Qt 6.4 has no polite
// announcement: the mark waits until the farm's last words have had time to be
// heard, at ten characters a second, so it never cuts a placement short.
qint64 TFormReader::SpeakingLeftMs() const {
  if (!lastTold.isValid()) return 0;
  return lastToldLength * kMsPerCharacter - lastTold.elapsed();
}

void TFormReader::TellTimeMark() {
  if (view.Game().State() != GameState::Playing) return;
  if (SpeakingLeftMs() > 0) return markTimer.start(SpeakingLeftMs());
  Tell(DescribeTimeMark(markSeconds));
}
