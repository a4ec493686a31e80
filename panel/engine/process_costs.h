// What a process costs the machine, read from /proc, and its share of the processor.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QtGlobal>

/// The resident memory of process `pid` (its pages in RAM), in bytes; 0 when
/// it cannot be read, for instance because the process is gone.
qint64 ResidentBytes(qint64 pid);

/// The game's own resident memory, in bytes.
qint64 OwnResidentBytes();

/// The processor time the game's own process has used so far, all its
/// threads together, in nanoseconds.
qint64 OwnCpuNanoseconds();

/// How long the game's own thread, the one that runs its window, has waited,
/// ready to run, for a processor the machine's other work held, in nanoseconds;
/// 0 when it cannot be read.
qint64 OwnMainThreadWaitNanoseconds();

/// The same for each thread of process `pid`, by thread id; empty when it
/// cannot be read, or for no process (`pid` 0).
QHash<qint64, qint64> ThreadWaitNanoseconds(qint64 pid);

/// Gives every thread of process `pid` at least the niceness `nice`, so it
/// yields the processor to the game. Linux keeps a niceness per thread, and a
/// new thread takes its maker's, so each thread is set: those made later by
/// a thread already set follow it, and calling this again catches the rest.
void LowerPriority(qint64 pid, int nice);
