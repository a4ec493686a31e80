// Links the player opens in a new window go to the desktop's own browser.
// SPDX-License-Identifier: MIT
#include "desktop_links.h"

#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "web_schemes.h"

namespace {

// The engine asks once the page has refused to make the window itself; the
// request is left unanswered, so no window opens inside the game.
void OpenOnTheDesktop(const QWebEngineNewWindowRequest& request) {
  const QUrl url = request.requestedUrl();
  if (!request.isUserInitiated()) return;
  if (!IsHttpAddress(url)) return;
  QDesktopServices::openUrl(url);
}

}  // namespace

void OpenClickedLinksOnTheDesktop(QWebEnginePage& page) {
  QObject::connect(&page, &QWebEnginePage::newWindowRequested, &page, &OpenOnTheDesktop);
}
