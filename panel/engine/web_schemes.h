// The schemes a page in the panel may show or load.
// SPDX-License-Identifier: MIT
#pragma once

#include <QUrl>

/// An address on the web itself: http or https.
inline bool IsHttpAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

/// The web's own schemes, and the blank and inline pages the engine itself
/// uses: http, https, about and data.
inline bool IsWebScheme(const QUrl& url) {
  const QString scheme = url.scheme();
  return IsHttpAddress(url) || scheme == QLatin1String("about") || scheme == QLatin1String("data");
}
