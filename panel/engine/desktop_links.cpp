// Links the player opens in a new window go to the desktop's own browser.
// SPDX-License-Identifier: MIT
#include "desktop_links.h"

#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "frame_script.h"
#include "panel_guard.h"
#include "panel_watch.h"
#include "web_schemes.h"

namespace {

// Runs in every frame before the page's own scripts, and cannot be undone by
// them: `window.open` works only while the frame is handling a click of the
// player's own (a trusted event; a timer, a key or a promise has none), and a
// script's synthetic click on a link to another window does not follow it.
constexpr const char* kClicksOnly = R"(
(function () {
  'use strict';
  const clicks = ['click', 'auxclick', 'dblclick', 'mousedown', 'mouseup', 'pointerdown',
                  'pointerup'];
  const own = Object.getOwnPropertyDescriptor(window, 'event') ||
              Object.getOwnPropertyDescriptor(Window.prototype, 'event');
  const currentEvent = own && own.get;
  const open = window.open;
  function inPlayersClick() {
    const event = currentEvent ? currentEvent.call(window) : undefined;
    return !!event && event.isTrusted === true && clicks.includes(event.type);
  }
  Object.defineProperty(window, 'open', {
    value: function () { return inPlayersClick() ? open.apply(this, arguments) : null; },
    writable: false, configurable: false, enumerable: true
  });
  const here = ['', '_self', '_top', '_parent'];
  window.addEventListener('click', function (event) {
    if (event.isTrusted) return;
    const link = event.target instanceof Element && event.target.closest('a[target], area[target]');
    if (link && !here.includes(String(link.target).toLowerCase())) event.preventDefault();
  }, true);
})();
)";

// The desktop's own opener, which hands the address to the player's browser.
// Its words and the browser's stay off the game's terminal; an address (which
// the page chose, and which may be very long) is never written out.
// Outside a login session the game lends its own run's folder as the runtime
// folder; it goes when the game ends, so the browser is not handed it.
QProcessEnvironment LauncherEnvironment(const QString& scratch) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!scratch.isEmpty() && environment.value(QStringLiteral("XDG_RUNTIME_DIR")) ==
                                scratch + QStringLiteral("/runtime")) {
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  }
  return environment;
}

void Launch(const QUrl& url, const QString& scratch) {
  QProcess launcher;
  launcher.setProgram(QStringLiteral("xdg-open"));
  launcher.setProcessEnvironment(LauncherEnvironment(scratch));
  launcher.setArguments({url.toString(QUrl::FullyEncoded)});
  launcher.setStandardInputFile(QProcess::nullDevice());
  launcher.setStandardOutputFile(QProcess::nullDevice());
  launcher.setStandardErrorFile(QProcess::nullDevice());
  if (!launcher.startDetached()) {
    qCInfo(lcPanelGuard, "the desktop's browser could not be started for a link to %s: %s",
           qPrintable(url.host().left(100)), qPrintable(launcher.errorString().left(200)));
  }
}

}  // namespace

// The engine asks once the page has refused to make the window itself; the
// request is left unanswered, so no window opens inside the game.
void OpenClickedLinksOnTheDesktop(QWebEnginePage& page, TPanelWatch& watch,
                                  const QString& scratchFolder) {
  RunInEveryFrame(page, QStringLiteral("pellandor-clicks-only"), kClicksOnly);
  QPointer<TPanelWatch> clicks(&watch);
  QObject::connect(&page, &QWebEnginePage::newWindowRequested, &page,
                   [clicks, scratchFolder](const QWebEngineNewWindowRequest& request) {
                     const QUrl url = request.requestedUrl();
                     if (!request.isUserInitiated() || !IsHttpAddress(url)) return;
                     if (clicks && clicks->TakeClick()) Launch(url, scratchFolder);
                   });
}
