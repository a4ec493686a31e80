// The web panel's page, and everything a page shown beside the game is refused.
// SPDX-License-Identifier: MIT
#include "web_page.h"

#include <QWebEngineProfile>

#include "clipboard_guard.h"
#include "colour_dialog.h"
#include "desktop_links.h"
#include "engine_language.h"
#include "page_downloads.h"
#include "page_permissions.h"
#include "page_settings.h"
#include "site_storage.h"
#include "web_schemes.h"

namespace {

// Never the placeholder host, which no network knows.
bool MayShow(const QUrl& url) { return IsWebScheme(url) && !IsPlaceholderHost(url); }

}  // namespace

TWebPage::TWebPage(QWebEngineProfile* profile, TPanelWatch& watch, const QString& scratchFolder)
    : QWebEnginePage(profile) {
  RestrictPageSettings(*settings());
  RefuseDownloads(*profile, *this);
  RefusePermissions(*this);
  setUrlRequestInterceptor(&requests);
  RefuseSiteStorage(*profile);
  GuardTheClipboard(*this);
  RefuseTheColourDialog(*this);
  OpenClickedLinksOnTheDesktop(*this, watch, scratchFolder);
  SpeakTheWindowsLanguage();
}

QWebEnginePage* TWebPage::createWindow(WebWindowType) { return nullptr; }

// Whoever asks — a link, a script, a frame, or the panel itself. The game's
// placeholder host is not even looked up: the own page is shown at once. The
// game's own openings of the panel are never counted against the page. A meta
// refresh comes as a redirect, so redirects are counted like any other.
bool TWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) return MayShow(url);
  if (IsPlaceholderHost(url)) {
    ownPage.ShowSoon(url);
    return false;
  }
  const bool overBudget = MayShow(url) && type != NavigationTypeTyped && !navigations.Allow();
  if (MayShow(url) && !overBudget) return true;
  if (overBudget || type == NavigationTypeRedirect) {
    qCInfo(lcOwnPage, overBudget ? "a navigation over the budget refused: stood in"
                                 : "a redirect refused: stood in");
    ownPage.ShowSoon(StandInAddress(url, type));
  }
  return false;
}

// A refused redirect ends its load as cancelled, and the engine then shows
// nothing at all; a page over its budget would go on trying. The own page
// stands in where the player was sent, or where the page was.
QUrl TWebPage::StandInAddress(const QUrl& refused, NavigationType type) const {
  if (type == NavigationTypeRedirect && IsHttpAddress(requestedUrl())) return requestedUrl();
  return IsHttpAddress(refused) ? refused : url();
}

QStringList TWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
  return {};
}

// A dialog would be a second window over the game's; a page gets no answer.
void TWebPage::javaScriptAlert(const QUrl&, const QString&) {}

bool TWebPage::javaScriptConfirm(const QUrl&, const QString&) { return false; }

bool TWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) {
  return false;
}

void TWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                        int lineNumber, const QString& sourceID) {
  console.Write(message, lineNumber, sourceID);
}
