// What a page asked the panel for, named alike on every Qt.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QWebEnginePage>
#include <functional>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif

namespace pellandor::test {

/// The three a hostile page asks for; anything else is "other".
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
inline QString PermissionName(QWebEnginePermission::PermissionType type) {
  using Type = QWebEnginePermission::PermissionType;
  switch (type) {
    case Type::Geolocation:
      return QStringLiteral("location");
    case Type::MediaVideoCapture:
      return QStringLiteral("camera");
    case Type::Notifications:
      return QStringLiteral("notifications");
    default:
      return QStringLiteral("other");
  }
}
#else
inline QString PermissionName(QWebEnginePage::Feature feature) {
  switch (feature) {
    case QWebEnginePage::Geolocation:
      return QStringLiteral("location");
    case QWebEnginePage::MediaVideoCapture:
      return QStringLiteral("camera");
    case QWebEnginePage::Notifications:
      return QStringLiteral("notifications");
    default:
      return QStringLiteral("other");
  }
}
#endif

/// Calls `asked` with the name of each permission the page asks for, beside the panel's
/// own answer.
inline void WatchPermissions(QWebEnginePage& page, std::function<void(const QString&)> asked) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QObject::connect(&page, &QWebEnginePage::permissionRequested, &page,
                   [asked](const QWebEnginePermission& permission) {
                     asked(PermissionName(permission.permissionType()));
                   });
#else
  QObject::connect(
      &page, &QWebEnginePage::featurePermissionRequested, &page,
      [asked](const QUrl&, QWebEnginePage::Feature feature) { asked(PermissionName(feature)); });
#endif
}

}  // namespace pellandor::test
