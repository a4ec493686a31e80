// What a screen reader says about the farm's cells and about the tiles waiting to be laid.
// SPDX-License-Identifier: MIT
#include "accessible_text.h"

#include <QStringList>
#include <algorithm>

#include "paint/board.h"

namespace {

// A tile can be missing only after a failure; the error box has told the player so.
QString TileText(const std::unique_ptr<cBlock>& tile) {
  return tile ? OpeningsText(*tile) : QStringLiteral("（缺失）");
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

QString DescribeCell(const cFarm& farm, int column, int row) {
  const QString place = QStringLiteral("第%1列第%2行：").arg(column + 1).arg(row + 1);
  if (!farm.Contains(column, row)) return place + QStringLiteral("农地以外");
  const cBlock& block = *farm.block[column][row];
  if (block.IsEmpty()) return place + QStringLiteral("空地，可以铺水渠");
  const bool source = column == farm.SourceColumn() && row == 0;
  return place + (source ? QStringLiteral("水源") : QStringLiteral("水渠")) +
         QStringLiteral("，开口朝") + OpeningsText(block) +
         (block.dry ? QStringLiteral("，未灌溉") : QStringLiteral("，已灌溉"));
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
  QString text = QStringLiteral("当前水渠开口朝") + TileText(game.seq[game.seqIndex]);
  if (!later.isEmpty()) text += QStringLiteral("；之后依次为：") + later.join(QStringLiteral("；"));
  return text;
}

QString DescribePlacement(const cGame& game, int column, int row) {
  QString text = QStringLiteral("铺下开口朝") + OpeningsText(*game.farm->block[column][row]) +
                 QStringLiteral("的水渠，农地共灌溉 %1 格").arg(game.farm->CountWatered());
  if (game.State() == GameState::Playing) {
    text += QStringLiteral("；下一块开口朝") + TileText(game.seq[game.seqIndex]);
  }
  if (game.State() == GameState::Finished) text += QStringLiteral("。") + DescribeEndOnFarm(game);
  return text;
}

QString DescribeEnd(const cGame& game) {
  return QStringLiteral("水渠已经铺完，农地共灌溉 %1 格，得分：%2")
      .arg(game.farm->CountWatered())
      .arg(game.lblScore);
}

QString DescribeEndOnFarm(const cGame& game) {
  return DescribeEnd(game) + QStringLiteral("。按 Shift+Tab 到重设农地，再按空格重设农地");
}

QString DescribeTilesToLay(const cGame& game) {
  return game.State() == GameState::Finished ? DescribeEndOnFarm(game) : DescribeTiles(game);
}
