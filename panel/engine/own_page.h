// The game's own start page, shown in the panel whenever the maker's page cannot be.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include "engine_clock.h"
#include "engine_hold.h"

class QWebEngineLoadingInfo;
class QWebEnginePage;

/// Why the own page stood in, said only when a developer asks for it:
/// QT_LOGGING_RULES="pellandor.web.own_page.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcOwnPage)

/// True for a host of the reserved `.example` domain, the game's placeholder
/// for the maker's site: no such host ever answers, so none is asked.
bool IsPlaceholderHost(const QUrl& url);

/// Stands in for the maker's page: when an address cannot be loaded — no
/// network, no such host, refused, an HTTP error, no answer within
/// kAnswerSeconds, or a redirect cancelled with nothing shown — the page shows the game's own start
/// page instead, built into the module, so no request leaves the machine for it. The engine's error
/// page is never shown.
///
/// The wait for an answer is counted on the engine's clock (cEngineClock),
/// not the wall's, and never ends while the machine is holding the engine up
/// (cEngineHold): on a busy machine a page that did answer can take longer
/// than kAnswerSeconds to be shown; it is never taken for one that did not.
/// Only after kAnswerSeconds times cEngineClock::kMostHeldUp of the wall's
/// does the own page stand in however held the engine is.
class TOwnPage : public QObject {
 public:
  static constexpr int kAnswerSeconds = 10;

  explicit TOwnPage(QWebEnginePage& page);

  /// Shows the own page in place of `address`, from the event loop.
  void ShowSoon(const QUrl& address);

 private:
  void Follow(const QWebEngineLoadingInfo& loading);
  bool LeftBlank(const QUrl& cancelled) const;
  void GiveUpWaiting();
  void Show(const QUrl& address);

  QWebEnginePage& page;
  QTimer answerTimer;  // runs while an address has sent no answer yet
  QUrl awaited;
  cEngineClock waited;  // since the awaited address was asked for
  cEngineHold hold;
  bool held = false;  // the last look found the engine held up
};
