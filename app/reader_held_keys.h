// The keys Qt holds for a screen reader's answer, let go as the game ends.
// SPDX-License-Identifier: MIT
#pragma once

/// With a screen reader listening, Qt's bridge holds every key until the
/// accessibility bus says whether the reader takes it, for at most 100 ms (a
/// figure fixed inside Qt), and then delivers it itself.
///
/// The game has ended its event loop: the keys the bridge still holds come
/// back (answered, or at its time limit) and are let go, so none is lost
/// inside Qt as the application goes. Only with a reader listening.
void LetHeldKeysGo();
