// A script of the panel's own, run in every frame of every page before the page's own.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

/// Runs `source` in each frame of `page` as its document is made, in the page's
/// own world, so it stands before anything the page or a frame of it can do.
inline void RunInEveryFrame(QWebEnginePage& page, const QString& name, const char* source) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(QString::fromLatin1(source));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  page.scripts().insert(script);
}
