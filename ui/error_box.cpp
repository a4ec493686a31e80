// The standard error box, and the message it shows for an exception.
// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <cstdio>

namespace {

bool boxOpen = false;

// One line on stderr, so a failure that finds the box taken is not lost.
void WriteUnshown(const QString& message) {
  const QString text = message.simplified();
  const QString line = QStringLiteral("pellandor: not shown, an error box is already open: %1\n")
                           .arg(text.isEmpty() ? QStringLiteral("(no message)") : text);
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace

// The box runs its own loop, so other events go on while it is open and may fail in
// turn; boxes stacked over boxes would bury the game.
void ShowErrorBox(const QString& message) {
  if (boxOpen) return WriteUnshown(message);
  const QScopedValueRollback<bool> open(boxOpen, true);
  QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), message,
                        QMessageBox::Ok);
}

QString ErrorMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QString();
  }
}
