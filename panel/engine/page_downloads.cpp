// No download for a page in the panel.
// SPDX-License-Identifier: MIT
#include "page_downloads.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

void RefuseDownloads(QWebEngineProfile& profile, const QObject& owner) {
  QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &owner,
                   [](QWebEngineDownloadRequest* download) { download->cancel(); });
}
