// Links the player opens in a new window go to the desktop's own browser.
// SPDX-License-Identifier: MIT
#pragma once

class QWebEnginePage;

/// A new window that the player asks for with a click — a `target=_blank`
/// link, or `window.open` in a click's handler — opens in the desktop's
/// default browser, through QDesktopServices::openUrl, for http and https
/// addresses only. A new window that a script asks for by itself is refused,
/// as is every window inside the game.
void OpenClickedLinksOnTheDesktop(QWebEnginePage& page);
