// Keeps the web panel's page within its budget, and brings it back when its renderer dies.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "panel/panel.h"

class TWebPage;
class cGuardBackstop;

/// What the panel refuses or stops, said only when a developer asks for it:
/// QT_LOGGING_RULES="pellandor.web.guard.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcPanelGuard)

/// Looks at the panel's page every kWatchMilliseconds or so: its
/// renderer runs at a lower priority than the game, and a panel over its
/// budget is renewed — page and profile dropped, with all they stored, and
/// the game's own page shown in fresh ones. When the renderer ends, for
/// whatever reason, the page is loaded again after 1, 2 and 4 s, and after
/// that the game's own page is shown instead for the rest of the run.
///
/// The game's thread looks as it is about to sleep, so a look costs no wakeup
/// of its own: an idle game, woken once a second by its countdown, looks once
/// a second. Should the game's thread not look for kBackstopMilliseconds — a
/// page keeps it busy, or nothing wakes it — a thread of the guard's looks
/// instead, every kWatchMilliseconds while the game's process is busy and
/// every kIdleLookMilliseconds while it is not, and stops an over-budget page
/// at once by ending its renderer, which the page cannot hold up. The renewal
/// follows as soon as the game's thread is free. While both the game's process
/// and the renderer stay quiet (under kQuietPercent of a core), the thread's
/// wait doubles after each of its looks, up to kQuietLookMilliseconds: a game
/// left alone with an idle page is woken every other second, not every second.
///
/// A renderer that will not start at all — it ends kReloads + 2 times in a
/// row with no page shown between, the own page's try included — is not
/// asked again: the guard gives up.
class TPanelGuard : public QObject {
 public:
  static constexpr int kWatchMilliseconds = 500;
  static constexpr int kIdleLookMilliseconds = 1000;
  static constexpr int kBackstopMilliseconds = 1250;
  /// A page that wakes from quiet while the game's thread is held has the game's
  /// process unwatched at most this long: under half of the CPU budget's window.
  static constexpr int kQuietLookMilliseconds = 2000;
  static constexpr int kQuietPercent = 1;
  /// How long a renewed panel has to give its memory back before it is measured again.
  static constexpr int kSettleMilliseconds = 2000;
  static constexpr int kReloads = 3;
  static constexpr int kFirstReloadMilliseconds = 1000;
  /// How much nicer than the game the renderer runs (Linux's scale, 0 to 19).
  static constexpr int kRendererNiceness = 10;

  /// `renew` drops the page and its profile for fresh ones, then calls Follow;
  /// `giveUp` is called once, when the renderer will not start.
  TPanelGuard(const cPanelBudget& budget, std::function<void()> renew,
              std::function<void()> giveUp);
  ~TPanelGuard() override;

  void Follow(TWebPage& page);

 private:
  struct cCpuSample {
    qint64 wallMilliseconds;
    qint64 cpuNanoseconds;
  };
  enum class cVerdict { kWithin, kOverMemory, kOverCpu };
  struct cLook {
    cVerdict verdict;
    bool busy;   ///< the game's process used more than its budget's share since the last look
    bool quiet;  ///< the game's process and the renderer next to idle since the last look
  };
  struct cQuietSample {
    qint64 wallMilliseconds = 0;
    qint64 gameNanoseconds = 0;
    qint64 renderer = 0;
    qint64 rendererNanoseconds = -1;
  };

  void NoteRenderer();
  void LookBeforeSleeping();
  void LookInstead();
  cLook Look();
  bool OverCpuBudget(qint64 now, qint64 gameCpu);
  bool BusySinceLastLook() const;
  bool QuietSinceLastLook(qint64 now, qint64 gameCpu, qint64 rendererPid);
  void Renew();
  void RendererEnded();
  void Reload(const QUrl& address);

  const cPanelBudget budget;
  std::function<void()> renew;
  std::function<void()> giveUp;
  QPointer<TWebPage> page;
  int reloads = 0;
  int endsInARow = 0;  // the renderer's ends since a page was last shown
  QElapsedTimer clock;
  std::atomic<qint64> renderer = 0;      // the renderer's process, 0 while there is none
  std::atomic<bool> renewalDue = false;  // set by a look, cleared once the page is renewed
  std::atomic<qint64> lastLook = -kWatchMilliseconds;  // on `clock`
  std::atomic<int> quietLook = kIdleLookMilliseconds;  // the backstop's wait while all is idle
  std::mutex looking;                                  // one look at a time, from either thread
  qint64 gameBaseline;                                 // these five only while `looking` is held
  cQuietSample quietSince;
  qint64 renewedAt = -1;       // on `clock`, -1 until the panel is renewed
  std::deque<cCpuSample> cpu;  // the game's processor time at each look of the last cpuSeconds
  std::unique_ptr<cGuardBackstop> backstop;  // last: its thread ends before the rest goes
};
