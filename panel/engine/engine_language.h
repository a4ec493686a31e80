// The engine's own words — its context menu — in the window's language.
// SPDX-License-Identifier: MIT
#pragma once

/// Loads Qt's Chinese translation of the web engine (qtwebengine_zh_CN, from
/// Qt's translations folder: Debian's qt6-translations-l10n), once, so the
/// panel's right-click menu speaks the window's language. Without the file
/// the menu stays in English.
void SpeakTheWindowsLanguage();
