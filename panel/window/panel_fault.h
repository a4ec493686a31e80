// What the panel shows in place of a page when it could not start.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <memory>

class QLabel;
class QWidget;

/// Says `reason` once on stderr, and shows the panel's words for a panel that
/// could not start (`text`) filling `control`.
std::unique_ptr<QLabel> ShowPanelFault(QWidget& control, const QString& text,
                                       const QString& reason);
