// The processor time of the game's D-Bus thread, which is the game's and never the page's.
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

/// The name Qt gives the one thread that carries all of a process's D-Bus
/// traffic: a screen reader's questions about the window and the answers.
inline constexpr char kBusThreadName[] = "QDBusConnection";

/// The processor time the game's thread named `name` has used so far, in
/// nanoseconds; 0 while there is none. The thread is found by its name once,
/// and again only once it has ended.
qint64 OwnThreadCpuNanoseconds(const char* name);

/// The same for the game's D-Bus thread. A screen reader that asks about every
/// placement keeps it busy: the game's own work, which the page's budget must
/// not count. The engine talks to no D-Bus through it.
inline qint64 OwnBusThreadCpuNanoseconds() { return OwnThreadCpuNanoseconds(kBusThreadName); }
