// The standard error box, and the message it shows for an exception.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <exception>

/// An error icon, one OK button, the message, and the application's name as the title.
/// One box at a time: a failure that comes while a box is open is written to
/// stderr as one line, "pellandor: not shown, an error box is already open: MESSAGE".
void ShowErrorBox(const QString& message);

/// The message the box shows for an exception: its text, or nothing when it
/// is not a standard exception.
QString ErrorMessage(std::exception_ptr error);
