// A game that finds no display, or one it cannot draw on, says so in one line and ends.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

/// From just before the application object is built until DisplayFound():
/// should Qt find no display to open the window on, the game writes one line
/// that names the display, leaves nothing behind and exits with status 1.
void WatchForNoDisplay();

/// The application object is built: Qt's messages from the start are passed
/// on as they would have been, and Qt's own handling is back.
void DisplayFound();

/// The display's part of the process's message handler: true when `text` is
/// held (or has ended the game) because the display is still being looked for.
bool HoldForTheDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text);

/// Once the application object is built: false, after one line on stderr that
/// names the display's depth, when the display has fewer than 16 bits a pixel.
/// Qt cannot draw the window's controls there (its painter gets no engine and
/// the group box's drawing crashes), so the game must end instead.
bool DisplayCanShowTheGame();
