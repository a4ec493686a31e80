// The page keeps nothing: cookies and every storage API a site could fill are refused.
// SPDX-License-Identifier: MIT
#include "site_storage.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

// The engine asks the cookie filter before it lets a document use any of a
// site's storage, not only before it keeps a cookie.
void RefuseSiteStorage(QWebEngineProfile& profile) {
  profile.cookieStore()->setCookieFilter(
      [](const QWebEngineCookieStore::FilterRequest&) { return false; });
}
