// The web panel's module: where it lives, the one symbol it exports, and its loading.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "panel/panel.h"

/// A module as the loader found it: its factory, or why there is none.
struct cWebPanelModule {
  cWebPanelFactory factory = nullptr;
  QString fault;  ///< the loader's reason, empty when the factory was found
};

/// Loads the module at `path` once for the life of the process (its code runs
/// the view until the very end) and finds its factory.
cWebPanelModule LoadWebPanelModule(const QString& path);
