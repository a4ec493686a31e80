// The panel's view made from its module, or why it could not be.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <memory>

class QWidget;

/// A view from the module, or the reason there is none.
struct cPanelView {
  std::unique_ptr<QWidget> view;
  QString fault;  ///< empty when the view was made
};

/// Makes the panel's view inside `parent` from the module at `modulePath`,
/// in the run's context and held to the game's own budget. A broken engine
/// install is looked for first: the engine itself would abort the process
/// over it.
cPanelView MakePanelView(QWidget& parent, const QString& modulePath);
