// What a process costs the machine, read from /proc, and its share of the processor.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtGlobal>
#include <optional>

/// The resident memory of process `pid` (its pages in RAM), in bytes; 0 when
/// it cannot be read, for instance because the process is gone.
qint64 ResidentBytes(qint64 pid);

/// The game's own resident memory, in bytes.
qint64 OwnResidentBytes();

/// The processor time the game's own process has used so far, all its
/// threads together, in nanoseconds.
qint64 OwnCpuNanoseconds();

/// The processor time process `pid` has used so far, all its threads, in
/// nanoseconds; -1 when it cannot be read (no process, or it is gone).
qint64 CpuNanosecondsOf(qint64 pid);

/// What the machine's scheduler says of one thread, from /proc.
struct cThreadTimes {
  bool ready = false;            ///< running, or ready to run and waiting for a processor
  qint64 ranNanoseconds = 0;     ///< on a processor, all told
  qint64 waitedNanoseconds = 0;  ///< ready with no processor free; a wait is added only once
                                 ///< the thread is given a processor again
  qint64 slices = 0;             ///< how many times it was given a processor
};

/// The threads of process `pid` (the game's own too) by thread id; empty when
/// it cannot be read, or for no process (`pid` 0).
QList<qint64> ThreadIds(qint64 pid);

/// One thread of process `pid`; nothing when the thread is gone.
std::optional<cThreadTimes> ThreadTimes(qint64 pid, qint64 thread);

/// The same for each thread of process `pid`, by thread id.
QHash<qint64, cThreadTimes> ThreadTimesOf(qint64 pid);

/// The name the thread gave itself (`comm`), empty when the thread is gone.
QByteArray ThreadName(qint64 pid, qint64 thread);

/// The game's own process and every process of the engine's it started: the
/// zygotes, the pages' renderers and any other helper, found by their parents
/// in /proc.
QList<qint64> EngineProcesses();

/// Gives every thread of process `pid` at least the niceness `nice`, so it
/// yields the processor to the game. Linux keeps a niceness per thread, and a
/// new thread takes its maker's, so each thread is set: those made later by
/// a thread already set follow it, and calling this again catches the rest.
void LowerPriority(qint64 pid, int nice);
