// The web panel's page, and everything a page shown beside the game is refused.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEnginePage>

#include "navigation_budget.h"
#include "own_page.h"
#include "page_console.h"
#include "request_filter.h"

class QWebEngineProfile;
class TPanelWatch;

/// A page may show itself, run its scripts and follow http and https links
/// inside the panel, but nothing more: it opens no window or dialog (the
/// view's watch keeps the engine's own off the screen as well), saves no
/// file, is granted no device or permission, and reaches no local file. The
/// game offers it nothing to call: there is no web channel. It keeps no site
/// data, loads nothing but web addresses and inline data, cannot touch the
/// clipboard, and cannot keep the panel reloading. Where the page cannot be
/// loaded, the game's own start page stands in for it.
class TWebPage : public QWebEnginePage {
 public:
  /// `watch` tells the page when the player has clicked it; the run's
  /// `scratchFolder` is kept from the desktop's browser.
  TWebPage(QWebEngineProfile* profile, TPanelWatch& watch, const QString& scratchFolder);

  /// Shows the game's own page in place of `address`.
  void ShowOwnPage(const QUrl& address) { ownPage.ShowSoon(address); }

 protected:
  QWebEnginePage* createWindow(WebWindowType type) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                        const QString& defaultValue, QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;

 private:
  TRequestFilter requests;
  cNavigationBudget navigations;
  TOwnPage ownPage{*this};
  cPageConsole console;
};
