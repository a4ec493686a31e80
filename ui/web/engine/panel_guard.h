// Keeps the web panel's page within its budget, and brings it back when its renderer dies.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class TWebPage;

/// What the panel may cost before it is started afresh.
struct TPanelBudget {
  /// The game's own process beyond what it held when the panel was made: a
  /// page's Blobs and storage live there, not in the renderer. Twice the
  /// whole game with its engine and an ordinary page (about 120 MB), so only
  /// a page that piles things up ever reaches it.
  qint64 gameBytes = 256LL << 20;
  /// The renderer, the page's own process: an ordinary page takes 60 to 150
  /// MB, a heavy one a few hundred.
  qint64 rendererBytes = 1LL << 30;
};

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
  explicit TPanelGuard(std::function<void()> renew);

  void Follow(TWebPage& page);
  void SetBudget(const TPanelBudget& budget) { this->budget = budget; }

 private:
  void Watch();
  void Renew(qint64 game, qint64 renderer);
  void RendererEnded();
  void Reload(const QUrl& address);

  std::function<void()> renew;
  QPointer<TWebPage> page;
  TPanelBudget budget;
  qint64 gameBaseline;
  int reloads = 0;
  QTimer watch;
  QElapsedTimer sinceRenewed;  // valid once the panel has been renewed
};
