// Keeps the web panel's page within its budget, and brings it back when its renderer dies.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>

#include "panel/panel.h"

class TWebPage;

/// What the panel refuses or stops, said only when a developer asks for it:
/// QT_LOGGING_RULES="pellandor.web.guard.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcPanelGuard)

/// Watches the panel's page every kWatchMilliseconds: its renderer runs at a
/// lower priority than the game, and a panel over its budget is renewed —
/// page and profile dropped, with all they stored, and the game's own page
/// shown in fresh ones. When the renderer ends, for whatever reason, the page
/// is loaded again after 1, 2 and 4 s, and after that the game's own page is
/// shown instead for the rest of the run.
class TPanelGuard : public QObject {
 public:
  static constexpr int kWatchMilliseconds = 500;
  /// How long a renewed panel has to give its memory back before it is measured again.
  static constexpr int kSettleMilliseconds = 2000;
  static constexpr int kReloads = 3;
  static constexpr int kFirstReloadMilliseconds = 1000;
  /// How much nicer than the game the renderer runs (Linux's scale, 0 to 19).
  static constexpr int kRendererNiceness = 10;

  /// `renew` drops the page and its profile for fresh ones, then calls Follow.
  TPanelGuard(const cPanelBudget& budget, std::function<void()> renew);

  void Follow(TWebPage& page);

 private:
  struct cCpuSample {
    qint64 wallMilliseconds;
    qint64 cpuNanoseconds;
  };

  void Watch();
  bool OverCpuBudget();
  void Renew();
  void RendererEnded();
  void Reload(const QUrl& address);

  const cPanelBudget budget;
  std::function<void()> renew;
  QPointer<TWebPage> page;
  qint64 gameBaseline;
  int reloads = 0;
  QTimer watch;
  QElapsedTimer sinceRenewed;  // valid once the panel has been renewed
  QElapsedTimer clock;
  std::deque<cCpuSample> cpu;  // the game's processor time at each watch of the last cpuSeconds
};
