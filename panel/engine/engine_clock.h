// A stopwatch on the engine's time: the wall's, less what the machine's other work held it up.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QtGlobal>

/// Measures how long the engine has had to do something since Start: the
/// time on the wall, less the longer of the times the game's thread and any
/// thread of the page's renderer stood ready to run while the machine's other work held
/// every processor. On an idle machine it is the wall's time; on one whose
/// every core is busy, a wait the engine was given no processor for is not
/// counted against it, down to a tenth of the wall's time.
class cEngineClock {
 public:
  /// From now, with the page's renderer `renderer` (0 while it has none).
  void Start(qint64 renderer);
  void Invalidate() { wall.invalidate(); }
  bool IsValid() const { return wall.isValid(); }
  /// The engine's milliseconds since Start, the page's renderer now being `renderer`.
  qint64 Elapsed(qint64 renderer) const;

 private:
  QElapsedTimer wall;
  qint64 startRenderer =
      0;  // the renderer at Start, and what its threads and the game's had waited
  QHash<qint64, qint64> rendererWaited;
  qint64 gameWaited = 0;

  qint64 RendererWaitedSince(qint64 renderer) const;
};
