// What the page may fetch: only the web's own schemes and inline data.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEngineUrlRequestInterceptor>

/// Refuses every request — a sub-resource, a frame, a fetch — of a scheme
/// other than http, https, data and about, and any for the placeholder host.
/// Navigations are filtered by the page as well; this catches what a page
/// loads into itself, such as an image of the game's own `qrc:` resources
/// that a canvas could then read.
class TRequestFilter : public QWebEngineUrlRequestInterceptor {
 public:
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
