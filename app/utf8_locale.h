// The character type every process of the game runs with: UTF-8 whatever the locale.
// SPDX-License-Identifier: MIT
#pragma once

/// Before the application object: when the user's locale does not read characters as
/// UTF-8 (unset, "C", or a locale this system lacks), sets LC_CTYPE in the environment to
/// its UTF-8 form, "C.UTF-8" when it has none, as Qt 6.8 itself would switch. Qt then has
/// nothing to say about it in the game's process or in the engine's, which inherit the
/// environment. Every other category of the locale stays as the user set it.
void UseUtf8Characters();
