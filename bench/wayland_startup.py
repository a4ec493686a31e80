#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The first committed buffer of the game against the bare Qt window, on a headless weston of our own.
"""Starts a headless weston (software rendering, a runtime folder and socket of
its own), then runs the bare window (bench/floor_label.cpp) and the game on it in
turns, round after round, pinned to two cores, each once unmeasured first.

Each program runs with WAYLAND_DEBUG=client, which makes libwayland print every
request with a timestamp: the first wl_surface.commit after an attach of a
buffer is the program's first frame handed to the compositor. The time from
launch to that commit is taken for each run, the ratio game / bare window within
each round, and the median, lowest and highest of those ratios are reported,
with the machine's load average before and after.

A bare Qt window on Wayland sets up EGL (Mesa's eglInitialize, about half its
start-up on this compositor) before its first frame; the game, drawing in software
with no client buffer integration, does not. So the bare window runs twice each
round: as Qt ships it, and told the same as the game
(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none), the floor for the game's own work.

Usage: bench/wayland_startup.py --build build-startup [--runs 11] [--compare-build DIR]
"""

import argparse
import contextlib
import os
import pathlib
import re
import signal
import statistics
import subprocess
import tempfile
import time

import startup  # Stop(), which ends a program and whatever it started

# "[1234567.890]  -> wl_surface@14.attach(wl_buffer@31, 0, 0)": libwayland's stamp is
# the CLOCK_REALTIME microsecond count modulo 2^32, printed as milliseconds.
REQUEST = re.compile(r"^\[\s*(\d+)\.(\d{3})\]\s+->\s+wl_surface@(\d+)\.(attach|commit)\((.*)\)")
STAMP_MODULUS_US = 1 << 32
WESTON_INI = """[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
startup-animation=none
"""


def StartWeston(runtime, socket):
    (runtime / "weston.ini").write_text(WESTON_INI)
    log = open(runtime / "weston.log", "w")
    weston = subprocess.Popen(
        ["weston", f"--config={runtime / 'weston.ini'}", "--backend=headless-backend.so",
         "--use-pixman", "--width=1280", "--height=1024", f"--socket={socket}"],
        env=dict(os.environ, XDG_RUNTIME_DIR=str(runtime)), stdout=log, stderr=log,
        start_new_session=True)
    deadline = time.monotonic() + 20
    while not (runtime / socket).exists():
        if weston.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError(f"weston did not start: {(runtime / 'weston.log').read_text()}")
        time.sleep(0.05)
    return weston


def FirstCommit(path):
    """The stamp (µs modulo 2^32) of the first commit of a surface with a buffer attached."""
    attached = set()
    with contextlib.suppress(FileNotFoundError), open(path, errors="replace") as lines:
        for line in lines:
            found = REQUEST.match(line)
            if not found:
                continue
            stamp = int(found.group(1)) * 1000 + int(found.group(2))
            surface, request, arguments = found.group(3), found.group(4), found.group(5)
            if request == "attach":
                if arguments.startswith("wl_buffer@"):
                    attached.add(surface)
                else:
                    attached.discard(surface)  # attach(nil, …) takes the buffer away
            elif surface in attached:
                return stamp
    return None


def Once(command, env, cores, scratch):
    """Milliseconds from launch to the first committed buffer; `command` is
    (arguments, extra environment)."""
    command, extra = command
    env = dict(env, **extra)
    log = scratch / "wayland.log"
    with open(log, "w") as err:
        launched_us = time.clock_gettime_ns(time.CLOCK_REALTIME) // 1000
        process = subprocess.Popen(["taskset", "-c", cores] + command, env=env,
                                   stdout=subprocess.DEVNULL, stderr=err)
        try:
            deadline = time.monotonic() + 30
            while (stamp := FirstCommit(log)) is None:
                if process.poll() is not None:
                    raise RuntimeError(f"{command[0]} exited with {process.returncode}: "
                                       f"{log.read_text()[-2000:]}")
                if time.monotonic() > deadline:
                    raise RuntimeError(f"{command[0]} committed no buffer in 30 s")
                time.sleep(0.005)
        finally:
            startup.Stop(process)
    return ((stamp - launched_us % STAMP_MODULUS_US) % STAMP_MODULUS_US) / 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=11, help="measured rounds (default 11)")
    parser.add_argument("--compare-build", type=pathlib.Path, metavar="DIR",
                        help="also run DIR/bin/pellandor as pellandor_before in every round")
    parser.add_argument("--cores", default=",".join(map(str, sorted(os.sched_getaffinity(0))[-2:])),
                        help="cores the programs are pinned to (default: the last two)")
    args = parser.parse_args()
    floor = [str(args.build / "bin/floor_label")]
    programs = {"floor_label": (floor, {}),
                "floor_label_no_egl": (floor, {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "none"}),
                "pellandor": ([str(args.build / "bin/pellandor")], {})}
    if args.compare_build:
        programs["pellandor_before"] = ([str(args.compare_build / "bin/pellandor")], {})
    names = list(programs)
    times = {name: [] for name in names}
    load_before = os.getloadavg()
    with tempfile.TemporaryDirectory(prefix="pellandor-wayland-") as scratch_name:
        scratch = pathlib.Path(scratch_name)
        runtime = scratch / "runtime"
        runtime.mkdir(mode=0o700)
        socket = f"pellandor-bench-{os.getpid()}"
        weston = StartWeston(runtime, socket)
        env = dict(os.environ, XDG_RUNTIME_DIR=str(runtime), WAYLAND_DISPLAY=socket,
                   QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client",
                   XDG_CACHE_HOME=str(scratch / "cache"))
        env.pop("DISPLAY", None)
        try:
            for name in names:  # warm-up, unmeasured
                Once(programs[name], env, args.cores, scratch)
            for run in range(args.runs):
                # Rotated, so no program always follows the same one.
                for name in names[run % len(names):] + names[:run % len(names)]:
                    times[name].append(Once(programs[name], env, args.cores, scratch))
                print(f"round {run + 1}: " + "  ".join(
                    f"{n} {times[n][-1]:.1f} ms" for n in names), flush=True)
        finally:
            os.killpg(weston.pid, signal.SIGTERM)
            weston.wait()
    load_after = os.getloadavg()
    print(f"\nfirst committed buffer, medians over {args.runs} rounds (after one warm-up run each)")
    for name in names:
        print(f"  {name:18} {statistics.median(times[name]):8.1f} ms")
    print("within each round, game / bare window: median (lowest - highest)")
    for game in [n for n in names if n.startswith("pellandor")]:
        for floor_name in ("floor_label", "floor_label_no_egl"):
            ratios = [g / f for g, f in zip(times[game], times[floor_name])]
            print(f"  {game + ' / ' + floor_name:40} {statistics.median(ratios):.3f} "
                  f"({min(ratios):.3f} - {max(ratios):.3f})")
    print(f"load average (1, 5, 15 min): before {load_before[0]:.1f} {load_before[1]:.1f} "
          f"{load_before[2]:.1f}, after {load_after[0]:.1f} {load_after[1]:.1f} {load_after[2]:.1f}")


if __name__ == "__main__":
    main()
