// To a screen reader the web panel is a pane of its own.
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

/// Lets a screen reader meet `control` as a pane, for as long as it lives:
/// a reader entering the page then says the panel's name before the page's
/// title, where a plain widget is a filler that readers pass over in silence.
/// Its children are its own words (a fault it shows) only: the page is
/// reached through the window, which holds it while the keys are in the panel.
void ReadAsPane(const QWidget& control);

/// `control` is gone: nothing of it is compared any more.
void ForgetPane(const QWidget& control);
