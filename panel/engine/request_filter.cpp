// What the page may fetch: only the web's own schemes and inline data.
// SPDX-License-Identifier: MIT
#include "request_filter.h"

#include "own_page.h"
#include "web_schemes.h"

void TRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (!IsWebScheme(url) || IsPlaceholderHost(url)) info.block(true);
}
