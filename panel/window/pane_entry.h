// The keys enter the web panel: a reader hears its name and the page's title at once.
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

/// Whenever the keys come into `control` from outside it with a reader
/// listening, the engine has a short while to hand the reader its page's
/// document; if it has not (a page of tens of thousands of nodes keeps it
/// busy for half a minute), the pane itself becomes the reader's focus, and
/// the reader says its name and the page's title. For as long as `control`
/// lives.
void AnnounceEntries(QWidget& control);
