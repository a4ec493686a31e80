// A line a screen reader says of its own accord, for what the panel does that no focus shows.
// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

/// Tells a running screen reader `words` once, as a notification of `panel`'s:
/// Orca speaks it (and shows it in braille) wherever the player's focus is,
/// and the focus stays where it was. Nothing happens without a reader.
void TellReaders(QWidget& panel, const QString& words);
