// Loads the web panel's module and finds its factory, or says why not.
// SPDX-License-Identifier: MIT
#include "web_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// Where `cmake --install` puts the module, seen from the program's bin/; the
// build tree has the same shape.
constexpr const char* kModulePath = "/../lib/pellandor/libpellandor_web.so";

}  // namespace

// The path is fixed relative to the program itself, never taken from the
// environment or the current folder.
QString WebPanelModulePath() {
  return QCoreApplication::applicationDirPath() + QLatin1String(kModulePath);
}

cWebPanelModule LoadWebPanelModule(const QString& path) {
  QLibrary module(path);
  module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!module.load()) return {nullptr, module.errorString()};
  const auto factory = reinterpret_cast<cWebPanelFactory>(module.resolve(kWebPanelFactoryName));
  // Qt 6.4 leaves the reason of a failed look-up unsaid ("Unknown error").
  if (!factory) {
    return {nullptr, QStringLiteral("it exports no %1").arg(QLatin1String(kWebPanelFactoryName))};
  }
  return {factory, {}};
}
