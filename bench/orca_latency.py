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

# dbus-monitor's line for a call: its time (seconds since the epoch) and who calls whom.
CALL = re.compile(r"^method call time=([\d.]+) sender=(\S+) -> destination=(\S+) ")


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


def CallsPerKey(bus_log, windows, game):
    """For each key's window of time, the calls made to `game`'s bus name."""
    calls = []
    with open(bus_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = CALL.match(line)
            if found and found.group(3) == game:
                calls.append(float(found.group(1)) % 86400)
    return [sum(start <= when < end for when in calls) for start, end in windows]


def GameBusName(bus_log):
    """The unique name that answers GetState: the game's (Orca never is asked it)."""
    with open(bus_log, encoding="utf-8", errors="replace") as log:
        names = re.findall(r"destination=(:\S+) serial=\d+ path=/org/a11y/atspi/accessible/\d+;"
                           r" interface=org.a11y.atspi.Accessible; member=GetState", log.read())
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
    windows = [(sent, following[0]) for (sent, _), following in zip(presses, presses[1:])]
    calls = CallsPerKey(bus_log, windows, GameBusName(bus_log))
    p99 = latencies[min(len(latencies) - 1, int(0.99 * len(latencies)))]
    print(f"{name}: key → speech {statistics.median(latencies):.0f} ms median, {p99:.0f} ms p99"
          f" over {len(latencies)} of {keys} keys; Orca's calls into the game per key:"
          f" {statistics.median(calls):.0f} median")


if __name__ == "__main__":
    main()
