#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Start-up, memory and idle cost of the game against two floor programs, under our own Xvfb.
"""Starts each program in turn on a private Xvfb display and watches its window.

For every run it reports when the top-level window was mapped, when the farm
shows the board (the source cell's green), when the web panel shows the start
page (served from 127.0.0.1 by this script), the PSS of the whole process tree
once the page is in and its footprint (the figure of record: other programs
on the machine cannot skew it, as they do PSS), the wake-ups a second and CPU of all its
processes left alone (the game's keeper included, which is nobody's child), and, for the
game, the CPU the process tree uses over an idle stretch with the countdown running. It also checks that the game keeps one
native window all along and that no frame after the board has appeared is
blank. Window pixels are read straight from the X server with XGetImage, which
is fast enough to poll every half millisecond and never waits for a click.
`--programs net,…` adds Simon Tatham's Net, a peer for the idle wake-ups alone.
Each program runs once unmeasured first; then the programs take turns, round
after round, and every ratio is taken within a round before the median.
"""

import argparse
import collections
import contextlib
import ctypes
import http.server
import json
import os
import pathlib
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "support"))
from window_geometry import Place  # noqa: E402

# Where the programs paint what we look for, in window coordinates.
CLIENT = Place("Client")[2:]
FARM_LEFT, FARM_TOP = Place("ImgFarm")[:2]
PANEL_LEFT, PANEL_TOP = Place("WebBrowser1")[:2]
BUTTON_LEFT, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT = Place("Button1")
SEQ_LEFT, SEQ_TOP = Place("ImgSeq")[:2]
# The source cell's face on a 9 x 9 farm: the fifth cell of the first row.
BOARD_PROBES = [(FARM_LEFT + 245, FARM_TOP + 5), (FARM_LEFT + 290, FARM_TOP + 50)]
BOARD_GREEN = (0, 128, 0)
PAGE_PROBES = [(PANEL_LEFT + 180, PANEL_TOP + 140), (PANEL_LEFT + 32, PANEL_TOP + 256)]
PAGE_COLOUR = (0xC8, 0x28, 0xA0)  # the start page's background
START_BUTTON = (BUTTON_LEFT + BUTTON_WIDTH // 2, BUTTON_TOP + BUTTON_HEIGHT // 2)  # 开始
SEQ_CENTRE = (SEQ_LEFT + 29, SEQ_TOP + 31)  # the middle of the first preview slot
DRY_DITCH = (0x0E, 0x56, 0x96)  # a dealt tile's ditch: Start was pressed

POLL_SECONDS = 0.0005
FULL_FRAME_SECONDS = 0.02


# --------------------------------------------------------------------------- X


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class XDisplay:
    """The few Xlib calls the probe needs. X errors (a window that has gone) are
    counted rather than fatal, so a vanished window is a finding, not a crash."""

    CREATE_NOTIFY, DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY = 16, 17, 18, 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
    Z_PIXMAP = 2
    XA_CARDINAL = 6

    def __init__(self, name):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.errors = 0
        self._handler = ERROR_HANDLER(self._on_error)  # kept alive: Xlib holds the pointer
        x.XSetErrorHandler(self._handler)
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {name}")
        self.root = x.XDefaultRootWindow(self.dpy)
        self.pid_atom = x.XInternAtom(self.dpy, b"_NET_WM_PID", 0)
        x.XSelectInput(self.dpy, self.root, self.SUBSTRUCTURE_NOTIFY_MASK)
        self._event = (ctypes.c_long * 24)()

    def _on_error(self, _display, _event):
        self.errors += 1
        return 0

    def Events(self):
        """(type, window, override_redirect) of every event that has arrived."""
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, self._event)
            kind = self._event[0] & 0xFFFFFFFF
            override = bool(self._event[6] & 0xFFFFFFFF) if kind == self.MAP_NOTIFY else False
            yield kind, self._event[5], override

    def Pid(self, window):
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.x.XGetWindowProperty(self.dpy, window, self.pid_atom, 0, 1, 0,
                                           self.XA_CARDINAL, kind, form, items, after, data)
        if status != 0 or not data.value:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if items.value else None
        self.x.XFree(data)
        return pid

    def Grab(self, window, left, top, width, height):
        """The pixels as bytes (B, G, R, X per pixel) and the row stride, or None."""
        image = self.x.XGetImage(self.dpy, window, left, top, width, height,
                                 0xFFFFFFFF, self.Z_PIXMAP)
        if not image:
            return None
        try:
            info = image.contents
            if info.bits_per_pixel != 32:
                raise RuntimeError("the probe reads 32-bit pixels only; start Xvfb at depth 24")
            return ctypes.string_at(info.data, info.bytes_per_line * info.height), \
                info.bytes_per_line
        finally:
            self.x.XDestroyImage(image)

    def Pixel(self, window, x, y):
        grabbed = self.Grab(window, x, y, 1, 1)
        if grabbed is None:
            return None
        data, _ = grabbed
        return data[2], data[1], data[0]


# ---------------------------------------------------------------- processes


def Children():
    """Parent pid of every live process."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            with contextlib.suppress(OSError, IndexError, ValueError):
                stat = pathlib.Path(f"/proc/{entry}/stat").read_text()
                parents[int(entry)] = int(stat[stat.rindex(")") + 2:].split()[1])
    return parents


def Pipes(pid):
    """The pipes a process holds open, by inode."""
    held = set()
    with contextlib.suppress(OSError):
        for fd in os.listdir(f"/proc/{pid}/fd"):
            with contextlib.suppress(OSError):
                link = os.readlink(f"/proc/{pid}/fd/{fd}")
                if link.startswith("pipe:"):
                    held.add(link)
    return held


def Keepers(tree, parents):
    """The run's keeper is nobody's child: it is found by its name and by the pipe it shares
    with the game, whose end tells it the game is gone."""
    held = set().union(*(Pipes(pid) for pid in tree))
    found = []
    for pid in parents:
        with contextlib.suppress(OSError):
            if pid not in tree and \
                    pathlib.Path(f"/proc/{pid}/comm").read_text().strip() == "pellandor-keep" \
                    and Pipes(pid) & held:
                found.append(pid)
    return found


def Tree(root):
    """The program, everything it started, and its keeper."""
    parents = Children()
    tree, frontier = [root], [root]
    while frontier:
        frontier = [pid for pid, parent in parents.items() if parent in frontier]
        tree += frontier
    return tree + Keepers(tree, parents)


def Wakeups(pids):
    """Voluntary context switches of every thread of the processes, by thread: each is a
    thread going to sleep, so each is a wake-up after it. (Involuntary ones are the
    machine's load.)"""
    counts = {}
    for pid in pids:
        with contextlib.suppress(OSError):
            for task in os.listdir(f"/proc/{pid}/task"):
                with contextlib.suppress(OSError):
                    for line in pathlib.Path(f"/proc/{pid}/task/{task}/status").read_text() \
                            .splitlines():
                        if line.startswith("voluntary_ctxt_switches:"):
                            counts[task] = int(line.split()[1])
    return counts


def WakeupsSince(before, after):
    """The wake-ups between two counts: a thread that ended meanwhile took its count with it,
    so it counts for nothing, and one that began counts from nought."""
    return sum(count - before.get(task, 0) for task, count in after.items())


def ThreadNames(pids):
    """Each thread's process kind and own name, to tell whose wake-ups are whose."""
    parents, names = Children(), {}
    for pid in pids:
        kind = Kind(pid, parents)
        with contextlib.suppress(OSError):
            for task in os.listdir(f"/proc/{pid}/task"):
                with contextlib.suppress(OSError):
                    comm = pathlib.Path(f"/proc/{pid}/task/{task}/comm").read_text().strip()
                    names[task] = f"{kind}/{comm}"
    return names


def WakeupsByThread(before, after, names, seconds):
    """Wake-ups a second by process kind and thread name, the busiest first; threads of one
    name (the engine's pools) are summed."""
    rates = collections.Counter()
    for task, count in after.items():
        rates[names.get(task, "gone")] += (count - before.get(task, 0)) / seconds
    return [f"{name} {rate:.2f}" for name, rate in rates.most_common() if rate > 0]


def Rollup(pid):
    """Pss and Uss (the pages no other process maps) of one process, in KiB."""
    fields = {}
    with contextlib.suppress(OSError):
        for line in pathlib.Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines()[1:]:
            name, value = line.split(":", 1)
            fields[name] = int(value.split()[0])
    return fields.get("Pss", 0), fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)


def FootprintMiB(tree):
    """Resident pages of the whole tree, each counted once however many of its
    processes map it: the tree's PSS were it alone on the machine. PSS itself
    shrinks whenever some other program maps the same libraries, which on a
    shared machine makes it drift from run to run. Needs root to see page
    frames; None otherwise."""
    frames = set()
    for pid in tree:
        with contextlib.suppress(OSError):
            ranges, start = [], None
            for line in pathlib.Path(f"/proc/{pid}/smaps").read_text().splitlines():
                if "-" in line.split(" ", 1)[0] and not line[0].isupper():
                    low, high = line.split(" ", 1)[0].split("-")
                    start = (int(low, 16), int(high, 16))
                elif line.startswith("Rss:") and int(line.split()[1]) > 0:
                    ranges.append(start)
            with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
                for low, high in ranges:
                    data = os.pread(pagemap.fileno(), (high - low) // 4096 * 8, low // 4096 * 8)
                    for (entry,) in struct.iter_unpack("<Q", data):
                        if entry >> 63:
                            frames.add(entry & ((1 << 55) - 1))
    if not frames or frames == {0}:
        return None
    return len(frames) * 4096 / 2**20


def EngineSharers(tree):
    """Processes outside ours that map the engine's library: they take a share of its PSS."""
    count = 0
    for entry in os.listdir("/proc"):
        if entry.isdigit() and int(entry) not in tree:
            with contextlib.suppress(OSError):
                if "libQt6WebEngineCore" in pathlib.Path(f"/proc/{entry}/maps").read_text():
                    count += 1
    return count


def Kind(pid, parents):
    """The program's own name or the engine's process type; a zygote's child is a renderer."""
    def Words(of):
        # The engine's processes may set their own title: one string of words.
        return pathlib.Path(f"/proc/{of}/cmdline").read_bytes().decode().replace("\0", " ") \
            .split()
    with contextlib.suppress(OSError):
        words = Words(pid)
        kinds = [w.split("=", 1)[1] for w in words if w.startswith("--type=")]
        if kinds == ["zygote"] and Words(parents.get(pid)) == words:
            return "renderer"
        return kinds[0] if kinds else pathlib.Path(words[0]).name
    return "gone"


def CpuTicks(pids):
    total = 0
    for pid in pids:
        with contextlib.suppress(OSError):
            stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
            fields = stat[stat.rindex(")") + 2:].split()
            total += sum(int(f) for f in fields[11:15])  # utime stime cutime cstime
    return total


def Stop(process):
    """Ends the program we started and, should any outlive it, its own children."""
    tree = Tree(process.pid)
    with contextlib.suppress(ProcessLookupError):
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    deadline = time.monotonic() + 5
    for pid in tree[1:]:
        while pathlib.Path(f"/proc/{pid}").exists() and time.monotonic() < deadline:
            time.sleep(0.05)
        with contextlib.suppress(ProcessLookupError):
            os.kill(pid, signal.SIGKILL)


# ------------------------------------------------------------------ the page


class PageServer(http.server.HTTPServer):
    """Serves bench/start_page on 127.0.0.1 until told to stop or its deadline."""

    def __init__(self, port, lifetime):
        super().__init__(("127.0.0.1", port), PageHandler)
        self.timeout = 0.2
        self.deadline = time.monotonic() + lifetime
        self.stopping = False
        self.requests = 0
        self.thread = threading.Thread(target=self._Serve, daemon=True)
        self.thread.start()

    def _Serve(self):
        while not self.stopping and time.monotonic() < self.deadline:
            self.handle_request()
        self.server_close()

    def Stop(self):
        self.stopping = True
        self.thread.join()


class PageHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.server.requests += 1
        path = (HERE / "start_page" / self.path.lstrip("/")).resolve()
        if HERE / "start_page" not in path.parents or not path.is_file():
            self.send_error(404)
            return
        body = path.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


# ------------------------------------------------------------------- a run


class Run:
    """One program from launch to the end of its measurements."""

    def __init__(self, display, name, command, env, needs_board, needs_page):
        self.display, self.name = display, name
        self.command, self.env = command, env
        self.needs_board, self.needs_page = needs_board, needs_page
        self.window = None
        self.result = {"program": name}
        self.frames = self.blank_frames = self.board_missing = 0
        self.window_changes = []

    def Launch(self, timeout):
        self.started = time.monotonic()
        self.process = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.Watch(timeout)

    def Elapsed(self):
        return time.monotonic() - self.started

    def _Events(self):
        for kind, window, override in self.display.Events():
            if kind == XDisplay.MAP_NOTIFY and not override and \
                    self.display.Pid(window) == self.process.pid:
                if self.window is None:
                    self.window = window
                    self.result["mapped_s"] = self.Elapsed()
                elif window != self.window:
                    self.window_changes.append(f"another window {window:#x} mapped")
                    self.window = window  # follow it, so the run still ends
            elif window == self.window and kind in (XDisplay.UNMAP_NOTIFY,
                                                    XDisplay.DESTROY_NOTIFY):
                self.window_changes.append(f"window {window:#x} {'unmapped' if kind == 18 else 'destroyed'}")

    def _Shows(self, probes, colour):
        return all(self.display.Pixel(self.window, x, y) == colour for x, y in probes)

    def _CheckFrame(self):
        """The whole window once: blank if every pixel is the same."""
        grabbed = self.display.Grab(self.window, 0, 0, *CLIENT)
        self.frames += 1
        if grabbed is None:
            self.blank_frames += 1
            return
        data, _ = grabbed
        if data == data[:4] * (len(data) // 4):
            self.blank_frames += 1

    def Watch(self, timeout):
        """Polls until the board and the page are shown, checking every frame after the board."""
        last_frame = 0.0
        while self.Elapsed() < timeout:
            self._Events()
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.name} exited with {self.process.returncode}")
            if self.window is not None:
                board = self.needs_board and self._Shows(BOARD_PROBES, BOARD_GREEN)
                if board and "board_s" not in self.result:
                    self.result["board_s"] = self.Elapsed()
                elif self.needs_board and "board_s" in self.result and not board:
                    self.board_missing += 1
                if self.needs_page and "page_s" not in self.result and \
                        self._Shows(PAGE_PROBES, PAGE_COLOUR):
                    self.result["page_s"] = self.Elapsed()
                if "board_s" in self.result and time.monotonic() - last_frame > FULL_FRAME_SECONDS:
                    self._CheckFrame()
                    last_frame = time.monotonic()
                done = (not self.needs_board or "board_s" in self.result) and \
                    (not self.needs_page or "page_s" in self.result)
                if done:
                    return
            time.sleep(POLL_SECONDS)
        raise RuntimeError(f"{self.name}: nothing shown after {timeout} s: {self.result}")

    def Settle(self, seconds):
        """Keeps checking frames while the program finishes its start-up."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            self._Events()
            if self.needs_board:
                if not self._Shows(BOARD_PROBES, BOARD_GREEN):
                    self.board_missing += 1
                self._CheckFrame()
            time.sleep(FULL_FRAME_SECONDS)

    def Memory(self):
        tree, parents = Tree(self.process.pid), Children()
        each = [(Kind(pid, parents), *Rollup(pid)) for pid in tree]
        self.result["processes"] = len(tree)
        self.result["pss_mib"] = sum(pss for _, pss, _ in each) / 1024
        self.result["uss_mib"] = sum(uss for _, _, uss in each) / 1024
        self.result["pss_by_process"] = [f"{kind} {pss / 1024:.1f}" for kind, pss, _ in each]
        self.result["engine_sharers_outside"] = EngineSharers(set(tree))
        self.result["footprint_mib"] = FootprintMiB(tree)

    def IdleWakeups(self, seconds):
        """Wake-ups a second and CPU of all the program's processes, shown and left alone: no
        game running, the page (if any) loaded."""
        tree = Tree(self.process.pid)
        woken, ticks, began = Wakeups(tree), CpuTicks(tree), time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - began
        # Counted again over the tree as it is now: a process it started meanwhile counts too.
        now = Tree(self.process.pid)
        after = Wakeups(now)
        self.result["idle_wakeups_per_second"] = WakeupsSince(woken, after) / elapsed
        self.result["idle_wakeups_by_thread"] = \
            WakeupsByThread(woken, after, ThreadNames(now), elapsed)
        self.result["idle_untouched_cpu_percent"] = \
            100 * (CpuTicks(tree) - ticks) / os.sysconf("SC_CLK_TCK") / elapsed
        self.result["idle_processes"] = len(tree)

    def IdleCpu(self, seconds):
        x, y = START_BUTTON
        subprocess.run(["xdotool", "mousemove", "--window", str(self.window), str(x), str(y),
                        "click", "1"], check=True, env=self.env)
        deadline = time.monotonic() + 5
        while self.display.Pixel(self.window, *SEQ_CENTRE) != DRY_DITCH:
            if time.monotonic() > deadline:
                raise RuntimeError("Start did not deal the tiles")
            time.sleep(0.01)
        time.sleep(1)  # let the click's own work and the first tick pass
        tree = Tree(self.process.pid)
        before, began = CpuTicks(tree), time.monotonic()
        time.sleep(seconds)
        used = (CpuTicks(tree) - before) / os.sysconf("SC_CLK_TCK")
        self.result["idle_cpu_percent"] = 100 * used / (time.monotonic() - began)

    def CheckWindow(self):
        """The window first mapped is still the program's only one, and xwd can read it."""
        self._Events()
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], capture_output=True, text=True,
                               env=self.env).stdout.split()
        if [int(w) for w in found] != [self.window]:
            self.window_changes.append(f"xdotool finds {found}, last seen {self.window}")
        shot = subprocess.run(["xwd", "-silent", "-id", str(self.window)], capture_output=True,
                              env=self.env, timeout=10)
        if shot.returncode != 0:
            self.window_changes.append("xwd cannot read the first window")
        self.result["window_kept"] = not self.window_changes
        self.result["frames_checked"] = self.frames
        self.result["blank_frames"] = self.blank_frames
        self.result["board_missing_polls"] = self.board_missing
        self.result["window_changes"] = self.window_changes


# ---------------------------------------------------------------------- main


def StartXvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return server, f":{number}"


def Median(runs, key):
    values = [r[key] for r in runs if key in r]
    return statistics.median(values) if values else None


def Spread(values):
    """Median, lowest and highest of a list of ratios, or None."""
    values = [v for v in values if v is not None]
    if not values:
        return None
    return statistics.median(values), min(values), max(values)


def PairedRatios(results, numerator, denominator, key):
    """The ratio within each round, where both programs ran side by side."""
    pairs = zip(results.get(numerator, []), results.get(denominator, []))
    return [a[key] / b[key] for a, b in pairs if a.get(key) and b.get(key)]


def Report(results, runs):
    print("\nmedians over", runs, "rounds (after one warm-up run of each program)")
    keys = ["mapped_s", "board_s", "page_s", "footprint_mib", "pss_mib", "processes",
            "idle_cpu_percent", "idle_wakeups_per_second", "idle_untouched_cpu_percent"]
    print(f"{'program':18}" + "".join(f"{k:>18}" for k in keys))
    medians = {}
    for name, rows in results.items():
        medians[name] = {k: Median(rows, k) for k in keys}
        print(f"{name:18}" + "".join(
            f"{'-' if v is None else format(v * 1000, '.1f') + ' ms' if k.endswith('_s') else format(v, '.2f')!s:>18}"
            for k, v in medians[name].items()))
    # Each ratio is taken within a round, then the median over the rounds: the
    # machine's load moves both programs of a round alike.
    ratios = {}
    print("\npaired ratios, median (lowest - highest) over the rounds")
    for game in [n for n in results if n.startswith("pellandor")]:
        for label, floor, key in [("mapped / bare window mapped", "floor_label", "mapped_s"),
                                  ("board shown / bare window painted", "floor_label", "board_s"),
                                  ("page shown / web view page shown", "floor_webview", "page_s"),
                                  ("footprint / web view footprint", "floor_webview",
                                   "footprint_mib"),
                                  ("PSS / web view PSS", "floor_webview", "pss_mib")]:
            spread = Spread(PairedRatios(results, game, floor, key))
            if spread:
                ratios[f"{game} {label}"] = spread
                print(f"  {game + ' ' + label:52} {spread[0]:.2f} ({spread[1]:.2f} - {spread[2]:.2f})")
    for name, rows in results.items():
        kept = all(r.get("window_kept", True) for r in rows)
        blanks = sum(r.get("blank_frames", 0) for r in rows)
        missing = sum(r.get("board_missing_polls", 0) for r in rows)
        frames = sum(r.get("frames_checked", 0) for r in rows)
        if name.startswith("pellandor"):
            print(f"{name} window kept in every run: {kept}; full frames checked after the board: "
                  f"{frames}, blank: {blanks}; polls without the board: {missing}")
    return medians, ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, type=pathlib.Path,
                        help="build dir configured with -DPELLANDOR_START_HOST=127.0.0.1:PORT")
    parser.add_argument("--port", type=int, default=47321)
    parser.add_argument("--runs", type=int, default=9, help="measured rounds (default 9)")
    parser.add_argument("--idle-seconds", type=float, default=20)
    parser.add_argument("--wakeup-seconds", type=float, default=10,
                        help="each program left alone this long, its wake-ups counted")
    parser.add_argument("--settle-seconds", type=float, default=4)
    parser.add_argument("--cores", default=",".join(map(str, sorted(os.sched_getaffinity(0))[-2:])),
                        help="cores the programs are pinned to (default: the last two)")
    parser.add_argument("--programs", default="floor_label,floor_webview,pellandor")
    parser.add_argument("--game-env", action="append", default=[], metavar="NAME=VALUE",
                        help="extra environment for the game only, e.g. to try engine flags")
    parser.add_argument("--json", type=pathlib.Path, help="write every run's figures here")
    parser.add_argument("--compare-build", type=pathlib.Path, metavar="DIR",
                        help="also run DIR/bin/pellandor as pellandor_before in every round")
    args = parser.parse_args()

    page = f"http://127.0.0.1:{args.port}/cn/index4prog.htm"
    programs = {
        "floor_label": ([args.build / "bin/floor_label"], True, False),
        "floor_webview": ([args.build / "bin/floor_webview", page], False, True),
        "pellandor": ([args.build / "bin/pellandor"], True, True),
        # A peer for the idle figures only: Simon Tatham's Net (Debian's sgt-puzzles).
        "net": (["/usr/games/sgt-net"], False, False),
    }
    chosen = args.programs.split(",")
    if args.compare_build:
        programs["pellandor_before"] = ([args.compare_build / "bin/pellandor"], True, True)
        chosen.append("pellandor_before")
    server = PageServer(args.port, lifetime=3600)
    xvfb, display_name = StartXvfb()
    results = {name: [] for name in chosen}
    cache = tempfile.TemporaryDirectory(prefix="pellandor-startup-")  # no shader caches in ~
    try:
        display = XDisplay(display_name)
        base_env = dict(os.environ, DISPLAY=display_name, XDG_CACHE_HOME=cache.name)
        base_env.pop("QT_QPA_PLATFORM", None)
        pinned = ["taskset", "-c", args.cores] if args.cores else []

        def Measure(name, settle, idle):
            command, needs_board, needs_page = programs[name]
            env = dict(base_env)
            if name.startswith("pellandor"):
                env.update(item.split("=", 1) for item in args.game_env)
            probe = Run(display, name, pinned + [str(c) for c in command], env,
                        needs_board, needs_page)
            try:
                probe.Launch(timeout=30)
                probe.Settle(settle)
                probe.Memory()
                if idle > 0 and args.wakeup_seconds > 0:
                    probe.IdleWakeups(args.wakeup_seconds)
                if name.startswith("pellandor") and idle > 0:
                    probe.IdleCpu(idle)
                probe.CheckWindow()
            finally:
                Stop(probe.process)
            return probe.result

        # One unmeasured run of each program first, so no measured run is the
        # first to read the libraries, fonts and engine files from disk.
        for name in chosen:
            Measure(name, settle=1, idle=0)
        for run in range(args.runs):
            # Rotated, so no program always follows the same one.
            order = chosen[run % len(chosen):] + chosen[:run % len(chosen)]
            for name in order:
                result = Measure(name, args.settle_seconds, args.idle_seconds)
                results[name].append(result)
                print(f"run {run + 1} {json.dumps(result)}", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        server.Stop()
        cache.cleanup()
    if server.requests == 0 and any(programs[n][2] for n in chosen):
        print("warning: no program asked for the start page", file=sys.stderr)
    medians, ratios = Report(results, args.runs)
    if args.json:
        args.json.write_text(json.dumps({"runs": results, "medians": medians, "ratios": ratios},
                                        indent=1))


if __name__ == "__main__":
    main()
