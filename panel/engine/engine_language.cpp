// The engine's own words — its context menu — in the window's language.
// SPDX-License-Identifier: MIT
#include "engine_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The window's texts are Chinese whatever the desktop's language.
bool Install(QTranslator& translator) {
  if (!translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtwebengine"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace

void SpeakTheWindowsLanguage() {
  static QTranslator translator;
  static const bool installed = Install(translator);
  (void)installed;
}
