// The game's own start page, shown in the panel whenever the maker's page cannot be.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebEngineLoadingInfo;
class QWebEnginePage;

/// True for a host of the reserved `.example` domain, the game's placeholder
/// for the maker's site: no such host ever answers, so none is asked.
bool IsPlaceholderHost(const QUrl& url);

/// Stands in for the maker's page: when an address cannot be loaded — no
/// network, no such host, refused, an HTTP error, or no answer within
/// kAnswerSeconds — the page shows the game's own start page instead, built
/// into the module, so no request leaves the machine for it. The engine's
/// error page is never shown.
class TOwnPage : public QObject {
 public:
  static constexpr int kAnswerSeconds = 10;

  explicit TOwnPage(QWebEnginePage& page);

  /// Shows the own page in place of `address`, from the event loop.
  void ShowSoon(const QUrl& address);

 private:
  void Follow(const QWebEngineLoadingInfo& loading);
  void GiveUpWaiting();
  void Show(const QUrl& address);

  QWebEnginePage& page;
  QTimer answerTimer;  // runs while an address has sent no answer yet
  QUrl awaited;
};
