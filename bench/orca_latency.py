#!/usr/bin/env python3
# One game's key → speech with Orca, and the calls Orca makes into the game per key.
# SPDX-License-Identifier: MIT
"""Usage: orca_latency.py ORCA_DEBUG_FILE WINDOW_ID BUS_LOG KEYS NAME (from orca_latency.sh)"""

import datetime
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "a11y"))
from orca_speech import Orca  # noqa: E402

# dbus-monitor's line for a message: its kind, time (seconds since the epoch), who sends
# it to whom, and the member called or signalled.
MESSAGE = re.compile(r"^(method call|signal) time=([\d.]+) sender=(\S+) -> "
                     r"destination=(\(null destination\)|\S+) serial=\d+ .*member=(\w+)")


def Now():
    """Seconds since midnight, as Orca stamps its lines (the machine's clock is UTC)."""
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def Utterances(orca):
    return [(when, text) for when, kind, text in orca.Records() if kind == "speech"]


def Press(orca, window, key):
    """Sends `key`; returns when it was sent and when Orca first spoke after it."""
    heard = len(Utterances(orca))
    sent = Now()
    subprocess.run(["xdotool", "key", "--window", window, key], check=True)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        said = Utterances(orca)[heard:]
        if said:
            return sent, said[0][0]
        time.sleep(0.01)
    return sent, None


def BusMessages(bus_log):
    """Every call and signal on the bus: (seconds since midnight, kind, sender, to, member)."""
    messages = []
    with open(bus_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = MESSAGE.match(line)
            if found:
                kind, when, sender, to, member = found.groups()
                messages.append((float(when) % 86400, kind, sender, to, member))
    return messages


def Steps(messages, game, sent, said, until):
    """One key's road: the key reaching the bus (Qt hands it to the reader before the
    farm gets it), the game's focus event, Orca's utterance, each in ms after `sent`,
    and the calls Orca made into the game from the key to the next."""
    during = [m for m in messages if sent <= m[0] < until]
    key = next((m[0] for m in during if m[4] == "NotifyListenersSync" and m[2] == game), None)
    focus = next((m[0] for m in during
                  if m[1] == "signal" and m[2] == game and m[4] == "StateChanged"), None)
    calls = sum(m[1] == "method call" and m[3] == game for m in during)
    if None in (key, focus, said):
        return None
    return (key - sent) * 1000, (focus - sent) * 1000, (said - sent) * 1000, calls


def GameBusName(messages):
    """The unique name that is asked GetState most: the game's (Orca is never asked)."""
    names = [m[3] for m in messages if m[4] == "GetState"]
    return max(set(names), key=names.count) if names else None


def main():
    debug_file, window, bus_log, keys, name = sys.argv[1:6]
    orca = Orca(debug_file, window)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    orca.WaitFor("开始", 0, 30)
    mark = orca.Mark()
    orca.Keys("space")
    orca.Quiet(mark, 1.5, 20)
    presses = []
    for index in range(int(keys)):
        presses.append(Press(orca, window, "Right" if index % 2 == 0 else "Left"))
        time.sleep(0.4)
    latencies = sorted((said - sent) * 1000 for sent, said in presses if said)
    messages = BusMessages(bus_log)
    game = GameBusName(messages)
    steps = [Steps(messages, game, sent, said, following[0])
             for (sent, said), following in zip(presses, presses[1:])]
    steps = [step for step in steps if step]
    p99 = latencies[min(len(latencies) - 1, int(0.99 * len(latencies)))]

    def Median(index):
        return statistics.median(step[index] for step in steps)

    print(f"{name}: key → speech {statistics.median(latencies):.0f} ms median, {p99:.0f} ms p99"
          f" over {len(latencies)} of {keys} keys. Medians of one key's road: on the bus"
          f" {Median(0):.0f} ms, the game's focus event {Median(1):.0f} ms, Orca's speech"
          f" {Median(2):.0f} ms; Orca's calls into the game {Median(3):.0f}")


if __name__ == "__main__":
    main()
