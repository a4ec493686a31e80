#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Where start-up time goes, from exec to the first frame, for the game and the bare Qt window.
"""Runs each program in turn on a private Xvfb with bench/phase_shim.cpp preloaded,
round after round, and prints the median of every phase: exec to QApplication,
QApplication's constructor, building the window (to show()), show() to the first
frame sent, the CPU time the process used up to that frame (it ends there), and
the font, shaping, image and plugin work done before it. Then, for each game, the
ratios to the bare window taken within each round: the median, lowest and highest.

Usage: bench/phases.py --build build-startup [--runs 15] [--compare-build DIR]
"""

import argparse
import json
import os
import pathlib
import statistics
import subprocess
import tempfile
import time

import startup  # the Xvfb start-up of bench/startup.py


def Once(command, env, shim, out, cores):
    """One run up to the first frame, where the shim ends the program; its
    figures with the CPU time (user and system) it used, from the kernel."""
    env = dict(env, LD_PRELOAD=str(shim), PELLANDOR_PHASES_OUT=str(out),
               PELLANDOR_PHASES_EXIT="1", PELLANDOR_PHASES_T0_NS=str(time.monotonic_ns()))
    # taskset execs the program, so the child waited for is the program itself.
    process = subprocess.Popen(["taskset", "-c", cores] + command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    usage = None
    while time.monotonic() < deadline:
        pid, _, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            process.returncode = 0  # reaped here; Popen must not wait for it again
            break
        usage = None
        time.sleep(0.002)
    if usage is None:
        startup.Stop(process)
    lines = out.read_text().splitlines() if out.exists() else []
    out.unlink(missing_ok=True)
    if not lines or usage is None:
        raise RuntimeError(f"{command[0]} sent no frame")
    row = json.loads(lines[0])
    row["cpu_ms"] = (usage.ru_utime + usage.ru_stime) * 1000
    return row


def Phases(row):
    return {
        "exec to QApplication": row["application_from_ms"],
        "QApplication": row["application_to_ms"] - row["application_from_ms"],
        "window built (to show)": row["show_from_ms"] - row["application_to_ms"],
        "show to first frame": row["frame_ms"] - row["show_from_ms"],
        "exec to first frame": row["frame_ms"],
        "CPU to first frame": row["cpu_ms"],
        "fontconfig calls": row["fontconfig_calls"],
        "fontconfig ms": row["fontconfig_ms"],
        "harfbuzz shapings": row["shaping_calls"],
        "harfbuzz ms": row["shaping_ms"],
        "drawImage ms": row["draw_image_ms"],
        "QPixmap::load ms": row["pixmap_load_ms"],
        "image plugins loaded": row["image_plugins"],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--compare-build", type=pathlib.Path, metavar="DIR")
    parser.add_argument("--cores", default=",".join(map(str, sorted(os.sched_getaffinity(0))[-2:])))
    args = parser.parse_args()
    shim = next(args.build.glob("bench/libpellandor_phase_shim.so"))
    programs = {"floor_label": [str(args.build / "bin/floor_label")],
                "pellandor": [str(args.build / "bin/pellandor")]}
    if args.compare_build:
        programs["pellandor_before"] = [str(args.compare_build / "bin/pellandor")]
    xvfb, display = startup.StartXvfb()
    rows = {name: [] for name in programs}
    with tempfile.TemporaryDirectory(prefix="pellandor-phases-") as scratch:
        # The game ends at its first frame, before its keeper starts: its run's folder goes
        # with the scratch folder.
        env = dict(os.environ, DISPLAY=display, XDG_CACHE_HOME=scratch, TMPDIR=scratch)
        env.pop("QT_QPA_PLATFORM", None)
        out = pathlib.Path(scratch) / "phases.json"
        try:
            for name, command in programs.items():  # warm-up, unmeasured
                Once(command, env, shim, out, args.cores)
            names = list(programs)
            for run in range(args.runs):
                # Rotated, so no program always follows the same one.
                for name in names[run % len(names):] + names[:run % len(names)]:
                    rows[name].append(Phases(Once(programs[name], env, shim, out, args.cores)))
        finally:
            xvfb.terminate()
            xvfb.wait()
    names = list(programs)
    print(f"medians over {args.runs} runs (ms unless counted)")
    print(f"{'phase':26}" + "".join(f"{n:>18}" for n in names))
    for phase in rows[names[0]][0]:
        print(f"{phase:26}" + "".join(
            f"{statistics.median(r[phase] for r in rows[n]):18.2f}" for n in names))
    print("\nwithin each round, game / bare window: median (lowest - highest)")
    for game in names[1:]:
        for phase in ("exec to first frame", "CPU to first frame"):
            ratios = [g[phase] / f[phase] for g, f in zip(rows[game], rows["floor_label"])]
            print(f"  {game + ' ' + phase:44} {statistics.median(ratios):.3f} "
                  f"({min(ratios):.3f} - {max(ratios):.3f})")


if __name__ == "__main__":
    main()
