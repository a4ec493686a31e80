// What a page's scripts could reach beyond the page itself, switched off.
// SPDX-License-Identifier: MIT
#include "page_settings.h"

#include <QWebEngineSettings>

void RestrictPageSettings(QWebEngineSettings& settings) {
  settings.setAttribute(QWebEngineSettings::JavascriptEnabled, true);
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
    settings.setAttribute(attribute, false);
  }
}
