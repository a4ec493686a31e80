// Stands in for the desktop's browser: notes every address the game asks it to open.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

/// An `xdg-open` of the test's own, first on the PATH while it lives, so each
/// address the game hands the desktop is noted in a file and nothing reaches
/// a real browser.
class DesktopOpener {
 public:
  DesktopOpener() : path(qgetenv("PATH")) {
    QFile opener(folder.filePath(QStringLiteral("xdg-open")));
    if (!opener.open(QIODevice::WriteOnly)) return;
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" + Log().toLocal8Bit() + "'\n");
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    opener.close();
    qputenv("PATH", folder.path().toLocal8Bit() + ':' + path);
  }
  ~DesktopOpener() { qputenv("PATH", path); }

  /// The addresses opened so far, in order.
  QList<QUrl> Opened() const {
    QList<QUrl> urls;
    QFile log(Log());
    if (!log.open(QIODevice::ReadOnly)) return urls;
    for (const QByteArray& line : log.readAll().split('\n')) {
      if (!line.isEmpty()) urls.append(QUrl::fromEncoded(line));
    }
    return urls;
  }

 private:
  QString Log() const { return folder.filePath(QStringLiteral("opened")); }

  QTemporaryDir folder;
  QByteArray path;
};
