// A colour input in the panel's page opens no dialog.
// SPDX-License-Identifier: MIT
#pragma once

class QWebEnginePage;

/// Run in every frame before the page's own scripts: a colour input, clicked
/// or asked for its picker, opens nothing. The engine would open Qt's colour
/// dialog for it, a window of its own over the game's; the panel's watch
/// keeps that off the screen too, in a frame this does not reach.
void RefuseTheColourDialog(QWebEnginePage& page);
