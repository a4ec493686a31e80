// What the panel shows in place of a page when it could not start.
// SPDX-License-Identifier: MIT
#include "panel_fault.h"

#include <QLabel>
#include <cstdio>

std::unique_ptr<QLabel> ShowPanelFault(QWidget& control, const QString& text,
                                       const QString& reason) {
  std::fprintf(stderr, "pellandor: web panel: %s\n", reason.toLocal8Bit().constData());
  auto fault = std::make_unique<QLabel>(text, &control);
  fault->setWordWrap(true);
  fault->setAlignment(Qt::AlignCenter);
  fault->setGeometry(control.rect());
  fault->show();
  return fault;
}
