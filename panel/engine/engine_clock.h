// A stopwatch on the engine's time: the wall's, less what the machine's other work held it up.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QtGlobal>

/// Measures how long the engine has had to do something since Start: the
/// time on the wall, less the longest time any thread of the engine's
/// processes (the game's own, its zygotes, the pages' renderers) stood ready
/// to run while the machine's other work held every processor. On an
/// idle machine it is the wall's time; on one whose every core is busy, a wait
/// the engine was given no processor for is not counted against it, down to a
/// tenth of the wall's time.
///
/// The machine adds a thread's wait to what it says of it only once the thread
/// is given a processor again: a wait still going on is not yet seen here
/// (cEngineHold sees it).
class cEngineClock {
 public:
  /// However long the engine is held up, at least the wall's time over this is counted.
  static constexpr qint64 kMostHeldUp = 10;

  /// From now, for the engine's processes `processes`: EngineProcesses() for
  /// all of them, or those a task needs.
  void Start(const QList<qint64>& processes);
  void Invalidate() { wall.invalidate(); }
  bool IsValid() const { return wall.isValid(); }
  /// The engine's milliseconds since Start, its processes now being `processes`.
  qint64 Elapsed(const QList<qint64>& processes) const;
  /// The wall's milliseconds since Start.
  qint64 WallElapsed() const { return wall.elapsed(); }

 private:
  QElapsedTimer wall;
  QHash<qint64, qint64> waitedAtStart;  // by thread id
};
