// The page and the clipboard: the player's copies stay the player's.
// SPDX-License-Identifier: MIT
#pragma once

class QWebEnginePage;

/// The engine refuses scripts the clipboard, except right after a click of
/// the player's, when `document.execCommand('copy')` would write the page's
/// choice into it and a `copy` handler would replace what the player copies.
/// A script run in every frame before the page's own refuses both: the page's
/// copy, cut and paste commands do nothing, and its copy, cut and paste
/// handlers never run, so the player's own copy (the menu, Ctrl+C) copies
/// the selection as it is.
void GuardTheClipboard(QWebEnginePage& page);
