// The rules of a game: start, placement, countdown, score and reset.
// SPDX-License-Identifier: MIT
#include "game.h"

#include <stdexcept>
#include <string>

#include "reach.h"

cGame::cGame(std::int64_t seed) : farm(std::make_unique<cFarm>(kStartFarmSize)), random(seed) {
  PutBlankTiles(seq, kSequenceCapacity);
  farm->PrepareSource();
}

// The tiles are dealt before the game counts as started, so a failed deal
// leaves the game Ready rather than playing on a stale position.
void cGame::Start(std::int64_t now) {
  DealTiles(seq, farm->size, random);
  seqIndex = 0;
  startTime = now;
  button1Enabled = false;
  farm->Irrigate(farm->SourceColumn(), 0);
}

bool cGame::Place(cGridCell at) {
  const auto [column, row] = at;
  if (State() != GameState::Playing) return false;
  if (!farm->Contains(column, row)) return false;
  cBlock& cell = *farm->block[column][row];
  if (!cell.IsEmpty()) return false;

  if (!seq[seqIndex]) throw std::logic_error("tile " + std::to_string(seqIndex) + " is missing");
  cell.CopyFrom(*seq[seqIndex]);
  IrrigateFromWateredCells();
  ++seqIndex;
  farm->Irrigate(farm->SourceColumn(), 0);
  if (seqIndex == LastPosition()) FinishGame();
  return true;
}

// Water reaches the new block from whichever watered neighbour faces it, and
// flows on from there.
void cGame::IrrigateFromWateredCells() {
  for (int column = 0; column < farm->size; ++column) {
    for (int row = 0; row < farm->size; ++row) {
      if (farm->block[column][row]->dry == 0) farm->Irrigate(column, row);
    }
  }
}

void cGame::Tick(std::int64_t now) {
  if (State() != GameState::Playing) return;
  const std::int64_t elapsed = now - startTime;
  // A clock set back during the game must not show more than the full countdown.
  if (elapsed <= 0) {
    lblTimeUsed = kCountdownSeconds;
  } else {
    lblTimeUsed = elapsed > kCountdownSeconds ? 0 : kCountdownSeconds - static_cast<int>(elapsed);
  }
}

void cGame::Reset() {
  // The new farm is built before the old one goes, so a failure leaves the game as it was.
  auto fresh = std::make_unique<cFarm>(lblSize);
  fresh->PrepareSource();
  PutBlankTiles(seq, fresh->size * fresh->size);
  farm = std::move(fresh);
  lblTimeUsed = 0;
  lblScore = 0;
  button1Enabled = true;
}

void cGame::TrackBar1Change(int position) {
  if (position < kMinFarmSize || position > kMaxFarmSize) {
    throw std::out_of_range("farm size " + std::to_string(position) + " cannot be chosen");
  }
  lblSize = position;
}

void cGame::FinishGame() { lblScore = ScoreNow(*this); }

GameState cGame::State() const {
  if (button1Enabled) return GameState::Ready;
  return seqIndex < LastPosition() ? GameState::Playing : GameState::Finished;
}
