// No device or permission for a page in the panel.
// SPDX-License-Identifier: MIT
#include "page_permissions.h"

#include <QWebEnginePage>

void RefusePermissions(QWebEnginePage& page) {
  QObject::connect(&page, &QWebEnginePage::featurePermissionRequested, &page,
                   [&page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page.setFeaturePermission(origin, feature,
                                               QWebEnginePage::PermissionDeniedByUser);
                   });
}
