// What a screen reader says about the farm's cells and about the tiles waiting to be laid.
// SPDX-License-Identifier: MIT
#include "accessible_text.h"

#include <QStringList>
#include <algorithm>

#include "paint/board.h"

namespace {

// A placement names at most this many other cells that took water; more are counted.
constexpr int kNamedCells = 3;

// A tile can be missing only after a failure; the error box has told the player so.
QString TileText(const std::unique_ptr<cBlock>& tile) {
  return tile ? OpeningsText(*tile) : QStringLiteral("（缺失）");
}

bool IsSource(const cFarm& farm, cGridCell cell) {
  return cell.column == farm.SourceColumn() && cell.row == 0;
}

QString WaterWord(const cBlock& block) {
  return block.dry ? QStringLiteral("干") : QStringLiteral("有水");
}

// The cells other than `laid` that have water now and had none before.
QString NewlyWatered(const cFarm& farm, cGridCell laid, const cWaterMap& before) {
  const cWaterMap now = WaterMap(farm);
  QStringList named;
  int count = 0;
  for (int index = 0; index < farm.size * farm.size; ++index) {
    const cGridCell cell{index % farm.size, index / farm.size};
    if (!now.test(index) || before.test(index)) continue;
    if (cell.column == laid.column && cell.row == laid.row) continue;
    if (++count <= kNamedCells) named << PlaceText(cell);
  }
  if (count == 0) return {};
  if (count > kNamedCells) return QStringLiteral("，另灌溉%1格").arg(count);
  return QStringLiteral("，另灌溉") + named.join(QStringLiteral("、"));
}

QString Neighbour(const cFarm& farm, const cSide& side, cGridCell cell) {
  const int column = cell.column + side.dc, row = cell.row + side.dr;
  if (!farm.Contains(column, row)) return QStringLiteral("边");
  const cBlock& next = *farm.block[column][row];
  if (next.IsEmpty()) return QStringLiteral("空");
  const QString kind = IsSource(farm, {column, row}) ? QStringLiteral("水源，") : QString();
  return kind + (next.*side.in ? QStringLiteral("通") : QStringLiteral("不通")) +
         QStringLiteral("，") + WaterWord(next);
}

}  // namespace

QString OpeningsText(const cBlock& block) {
  QStringList names;
  if (block.up) names << QStringLiteral("上");
  if (block.down) names << QStringLiteral("下");
  if (block.left) names << QStringLiteral("左");
  if (block.right) names << QStringLiteral("右");
  return names.join(QStringLiteral("、"));
}

QString PlaceText(cGridCell cell) {
  return QStringLiteral("%1列%2行").arg(cell.column + 1).arg(cell.row + 1);
}

QString DescribeCell(const cFarm& farm, int column, int row) {
  const QString place = PlaceText({column, row});
  if (!farm.Contains(column, row)) return QStringLiteral("农地以外，") + place;
  const cBlock& block = *farm.block[column][row];
  if (block.IsEmpty()) return QStringLiteral("空，") + place;
  if (IsSource(farm, {column, row})) return QStringLiteral("水源，") + place;
  return OpeningsText(block) + QStringLiteral("，") + WaterWord(block) + QStringLiteral("，") +
         place;
}

// The blank tile that ends the sequence is never laid, so it is never named.
QString DescribeTiles(const cGame& game) {
  switch (game.State()) {
    case GameState::Ready:
      return QStringLiteral("还没有发牌，按开始发牌");
    case GameState::Finished:
      return QStringLiteral("水渠已经铺完");
    case GameState::Playing:
      break;
  }
  QStringList later;
  const int end = std::min(game.seqIndex + kPreviewSlots, game.LastPosition());
  for (int position = game.seqIndex + 1; position < end; ++position) {
    later << TileText(game.seq[position]);
  }
  QString text = QStringLiteral("当前：") + TileText(game.seq[game.seqIndex]);
  if (!later.isEmpty()) text += QStringLiteral("；之后：") + later.join(QStringLiteral("；"));
  return text;
}

QString DescribePlacement(const cGame& game, cGridCell cell, const cWaterMap& before) {
  const cFarm& farm = *game.farm;
  const cBlock& laid = *farm.block[cell.column][cell.row];
  QString text = QStringLiteral("铺") + OpeningsText(laid) + QStringLiteral("，") +
                 PlaceText(cell) + QStringLiteral("，") + WaterWord(laid) +
                 NewlyWatered(farm, cell, before) +
                 QStringLiteral("，共%1格").arg(farm.CountWatered());
  if (game.State() == GameState::Playing) {
    text += QStringLiteral("；下块：") + TileText(game.seq[game.seqIndex]);
  }
  if (game.State() == GameState::Finished) text += QStringLiteral("。") + DescribeEndOnFarm(game);
  return text;
}

QString DescribeEnd(const cGame& game) {
  const int cells = game.farm->size * game.farm->size;
  const int watered = game.farm->CountWatered();
  const QString bonus = watered == cells
                            ? QStringLiteral("，含奖励%1").arg(game.lblTimeUsed + 5)
                            : QStringLiteral("，没有奖励：%1格没水").arg(cells - watered);
  return QStringLiteral("铺完：%1格中%2格有水，得分：%3")
             .arg(cells)
             .arg(watered)
             .arg(game.lblScore) +
         bonus;
}

QString DescribeEndOnFarm(const cGame& game) {
  return DescribeEnd(game) + QStringLiteral("。Shift+Tab 到重设农地，再按空格");
}

QString DescribeTilesToLay(const cGame& game) {
  return game.State() == GameState::Finished ? DescribeEndOnFarm(game) : DescribeTiles(game);
}

QString DescribeTimeAndScore(const cGame& game) {
  if (game.State() == GameState::Ready) return QStringLiteral("还没开始");
  const int score = game.State() == GameState::Finished ? game.lblScore : ScoreNow(game);
  return QStringLiteral("还剩%1秒，得分%2").arg(game.lblTimeUsed).arg(score);
}

QString DescribeSummary(const cGame& game) {
  const int cells = game.farm->size * game.farm->size;
  QString text = QStringLiteral("%1格中%2格有水").arg(cells).arg(game.farm->CountWatered());
  if (game.State() != GameState::Playing) return text;
  return text + QStringLiteral("，剩%1块，还剩%2秒")
                    .arg(game.LastPosition() - game.seqIndex)
                    .arg(game.lblTimeUsed);
}

QString DescribeNeighbours(const cFarm& farm, cGridCell cell) {
  const QString names[] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),
                           QStringLiteral("右")};
  QStringList sides;
  for (int side = 0; side < 4; ++side) {
    sides << names[side] + QStringLiteral("：") + Neighbour(farm, kSides[side], cell);
  }
  return sides.join(QStringLiteral("；"));
}

QString DescribeTimeMark(int seconds) {
  return seconds > 0 ? QStringLiteral("还剩%1秒").arg(seconds) : QStringLiteral("时间到");
}

QString DescribeRefusal(const cGame& game, cGridCell cell) {
  switch (game.State()) {
    case GameState::Ready:
      return QStringLiteral("未开始");
    case GameState::Finished:
      return QStringLiteral("已结束");
    case GameState::Playing:
      break;
  }
  return IsSource(*game.farm, cell) ? QStringLiteral("水源") : QStringLiteral("已占");
}

QString DescribeEdge() { return QStringLiteral("边缘"); }

QString DescribeJump(const cGame& game, cGridCell cell, bool joining) {
  if (game.State() != GameState::Playing) return DescribeRefusal(game, cell);
  const QString text = DescribeCell(*game.farm, cell.column, cell.row);
  const bool dry = joining && !JoinsWater(*game.farm, *game.seq[game.seqIndex], cell);
  return dry ? QStringLiteral("不接水：") + text : text;
}
