// The web panel's page, and everything a page shown beside the game is refused.
// SPDX-License-Identifier: MIT
#include "web_page.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "clipboard_guard.h"
#include "desktop_links.h"
#include "engine_language.h"
#include "frame_script.h"
#include "site_storage.h"
#include "web_schemes.h"

namespace {

// Run in every frame before the page's own scripts: a colour input, clicked
// or asked for its picker, opens nothing. The engine would open Qt's colour
// dialog for it, a window of its own over the game's; the panel's watch
// keeps that off the screen too, in a frame this does not reach.
constexpr const char* kNoColourDialog = R"(
(function () {
  'use strict';
  function isColour(element) {
    return element instanceof HTMLInputElement && String(element.type).toLowerCase() === 'color';
  }
  window.addEventListener('click', function (event) {
    if (isColour(event.target)) event.preventDefault();
  }, true);
  const showPicker = HTMLInputElement.prototype.showPicker;
  if (showPicker) {
    Object.defineProperty(HTMLInputElement.prototype, 'showPicker', {
      value: function () { if (!isColour(this)) return showPicker.apply(this, arguments); },
      writable: false, configurable: false, enumerable: true
    });
  }
})();
)";

void RefuseTheColourDialog(QWebEnginePage& page) {
  RunInEveryFrame(page, QStringLiteral("pellandor-no-colour-dialog"), kNoColourDialog);
}

// Never the placeholder host, which no network knows.
bool MayShow(const QUrl& url) { return IsWebScheme(url) && !IsPlaceholderHost(url); }

}  // namespace

TWebPage::TWebPage(QWebEngineProfile* profile, TPanelWatch& watch) : QWebEnginePage(profile) {
  RestrictSettings();
  RefuseRequests();
  setUrlRequestInterceptor(&requests);
  RefuseSiteStorage(*profile);
  GuardTheClipboard(*this);
  RefuseTheColourDialog(*this);
  OpenClickedLinksOnTheDesktop(*this, watch);
  SpeakTheWindowsLanguage();
}

// Scripts stay on because the maker's pages need them; what they could reach
// beyond the page itself is switched off.
void TWebPage::RestrictSettings() {
  QWebEngineSettings& page = *settings();
  page.setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  const QWebEngineSettings::WebAttribute refused[] = {
      QWebEngineSettings::JavascriptCanOpenWindows,
      QWebEngineSettings::JavascriptCanAccessClipboard,
      QWebEngineSettings::JavascriptCanPaste,
      QWebEngineSettings::AllowWindowActivationFromJavaScript,
      QWebEngineSettings::LocalContentCanAccessFileUrls,
      QWebEngineSettings::LocalContentCanAccessRemoteUrls,
      QWebEngineSettings::PluginsEnabled,
      QWebEngineSettings::PdfViewerEnabled,
      QWebEngineSettings::FullScreenSupportEnabled,
      QWebEngineSettings::ScreenCaptureEnabled,
      QWebEngineSettings::NavigateOnDropEnabled,
      QWebEngineSettings::ErrorPageEnabled,  // the game's own page stands in
  };
  for (const QWebEngineSettings::WebAttribute attribute : refused) {
    page.setAttribute(attribute, false);
  }
}

// The profile belongs to the panel alone, so every download it is asked for
// comes from a page in the panel: none is wanted.
void TWebPage::RefuseRequests() {
  connect(profile(), &QWebEngineProfile::downloadRequested, this,
          [](QWebEngineDownloadRequest* download) { download->cancel(); });
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
          });
}

QWebEnginePage* TWebPage::createWindow(WebWindowType) { return nullptr; }

// Whoever asks — a link, a script, a frame, or the panel itself. The game's
// placeholder host is not even looked up: the own page is shown at once. The
// game's own openings of the panel are never counted against the page. A meta
// refresh comes as a redirect, so redirects are counted like any other.
bool TWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (isMainFrame && IsPlaceholderHost(url)) ownPage.ShowSoon(url);
  if (!MayShow(url)) return false;
  return !isMainFrame || type == NavigationTypeTyped || navigations.Allow();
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
