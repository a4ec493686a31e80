// What a page's scripts could reach beyond the page itself, switched off.
// SPDX-License-Identifier: MIT
#pragma once

class QWebEngineSettings;

/// Scripts stay on because the maker's pages need them; windows, the
/// clipboard, local files, plug-ins, the PDF viewer, full screen, screen
/// capture and navigation by dropping are off, and the engine's error page
/// too: the game's own page stands in.
void RestrictPageSettings(QWebEngineSettings& settings);
