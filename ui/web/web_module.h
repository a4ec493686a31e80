// The web panel's module: where it lives, the one symbol it exports, and its loading.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "panel_budget.h"

class QWidget;

/// Makes the panel's view as a child of `parent`, already shown and filling
/// it, its page held to `budget` (the game's own budget when null). The
/// caller owns the widget. A plain C signature, so the module's name for it
/// is not mangled and nothing of C++ crosses but pointers.
using cWebPanelFactory = QWidget* (*)(QWidget* parent, const cPanelBudget* budget);

/// The factory's exported name in the module.
inline constexpr const char* kWebPanelFactoryName = "PellandorCreateWebPanel";

/// A module as the loader found it: its factory, or why there is none.
struct cWebPanelModule {
  cWebPanelFactory factory = nullptr;
  QString fault;  ///< the loader's reason, empty when the factory was found
};

/// Where the game's module is: beside the program, never anywhere else.
QString WebPanelModulePath();

/// Loads the module at `path` once for the life of the process (its code runs
/// the view until the very end) and finds its factory.
cWebPanelModule LoadWebPanelModule(const QString& path);
