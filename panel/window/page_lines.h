// Up and Down in the web panel's page: a reader hears it a line at a time.
// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QWidget;

/// With a reader listening and the keys on the page itself in `control` (its
/// document focused, no control of the page's), Down says the page's next
/// line and Up the one before: each piece of text the engine shows a reader,
/// in the page's order, the parts scrolled out of the panel too. A key past
/// the last line or before the first says 页尾 or 页首. The reading starts at
/// the top each time the keys come in; the keys still go on to the page.
/// For as long as `control` lives.
void ReadPageByLines(QWidget& control);

/// The object a reader was last told a line of `control`'s page by, while the
/// keys are still in the page: the pane lists it among its children, as a
/// reader wants of the object it focuses. Null when there is none.
QAccessibleInterface* PageLineRead(const QWidget& control);
