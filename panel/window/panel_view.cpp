// The panel's view made from its module, or why it could not be.
// SPDX-License-Identifier: MIT
#include "panel_view.h"

#include <QWidget>
#include <exception>

#include "engine_check.h"
#include "web_module.h"

namespace {

QString ModuleFault(const QString& modulePath, const QString& reason) {
  return QStringLiteral("module %1: %2").arg(modulePath, reason);
}

}  // namespace

cPanelView MakePanelView(QWidget& parent, const QString& modulePath) {
  const QString missing = MissingEnginePart();
  if (!missing.isEmpty())
    return {nullptr, QStringLiteral("the web engine's %1 is missing").arg(missing)};
  const cWebPanelModule module = LoadWebPanelModule(modulePath);
  if (!module.factory) return {nullptr, ModuleFault(modulePath, module.fault)};
  std::unique_ptr<QWidget> view;
  try {
    view.reset(module.factory(&parent, nullptr, &PanelContext()));  // the game's own budget
  } catch (const std::exception& error) {
    return {nullptr,
            ModuleFault(
                modulePath,
                QStringLiteral("its panel failed: %1").arg(QString::fromLocal8Bit(error.what())))};
  } catch (...) {
    return {nullptr, ModuleFault(modulePath, QStringLiteral("its panel failed"))};
  }
  if (!view) return {nullptr, ModuleFault(modulePath, QStringLiteral("made no panel"))};
  return {std::move(view), {}};
}
