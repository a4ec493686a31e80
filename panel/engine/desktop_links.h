// Links the player opens in a new window go to the desktop's own browser.
// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWebEnginePage;
class TPanelWatch;

/// A new window that the player asks for with a click — a `target=_blank`
/// link, or `window.open` in a click's handler — opens in the desktop's
/// default browser, for http and https addresses only: once per click, at
/// most once a second, and only while the click is fresh (`watch` tells).
/// What a key press, a script by itself, a script's timer or a script's own
/// click on a link asks for is refused, in the page (a script run before the
/// page's own) and again here, as is every window inside the game. The browser is started by
/// `xdg-open`, with nothing of its output on the game's; a launch that fails
/// is noted under the panel guard's logging category, by host only. The run's
/// `scratchFolder`, lent as the runtime folder, is not handed to the browser.
void OpenClickedLinksOnTheDesktop(QWebEnginePage& page, TPanelWatch& watch,
                                  const QString& scratchFolder);
