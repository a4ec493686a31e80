#!/usr/bin/env python3
# The web panel with Orca: its own region, its name first, its lines, a renderer that dies.
# SPDX-License-Identifier: MIT
"""Usage: orca_panel.py ORCA_DEBUG_FILE WINDOW_ID WINDOW_X WINDOW_Y GAME_PID

Every check is made and reported; the run fails at the end if any did, and
prints Orca's whole transcript, step by step, either way."""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Check, Finish, Orca, Words  # noqa: E402

CELL = r"\d+列\d+行"
PAGE_TEXT = "按「开始」，游戏发出一串水渠砖块"  # a paragraph of the game's own page
TITLE = r"Pellandor · 玩法"
# The page's first lines, in its order, and a line of its keys section, its last.
FIRST_LINES = ["Pellandor · 挖渠灌田", "Lay the ditches, water the farm.", "开始"]
KEYS_LINE = "从本网页回到农地"
# The game's own controls and numbers, which no line of the page may hold (the page
# itself speaks of 重设农地 and 农地大小 in its sentences).
GAME_WORDS = re.compile(CELL + r"|剩余时间：\d|得分：\d|农地大小：\d|待铺的水渠|^DIG$|^重设农地(?: 开始)?$")
# Tab into the panel: Orca's echo of the key, the panel's name, the page's title, each
# with Orca's own role words and nothing more.
TAB_ONLY = re.compile(r"^(?:tab|网页(?: \w+)?|" + TITLE + r"(?: \w+)*)$")
RESTARTED = "网页已重新启动"


def Escape(orca, cursor):
    """Esc from the panel: the farm as it was left, the cursor on the same cell."""
    said = orca.SaidAfter(["Escape"], CELL)
    Check(f"Esc from the panel says the cursor's cell, {cursor}, and no other",
          re.findall(CELL, " ".join(said)) == [cursor], said)


def Renderers(game):
    """The engine's renderers among the game's own descendants."""
    children, found = {}, []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{pid}/cmdline", "rb") as line:
                command = line.read()
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append((int(pid), command))
    todo = [game]
    while todo:
        for pid, command in children.get(todo.pop(), []):
            todo.append(pid)
            if b"--type=renderer" in command:
                found.append(pid)
    return found


def main():
    orca = Orca(sys.argv[1], sys.argv[2])
    game = int(sys.argv[5])
    orca.StartOnTheFarm()
    cursor = re.findall(CELL, orca.Since(0)[-1])[-1]  # the cell Start put the cursor on

    # The window's review from the farm: the farm's lines, never the page's text among them.
    said = orca.ReviewWindow(r"\d+列9行")
    Check("the window's review reads the farm", any(re.search(CELL, s) for s in said), said)
    Check("the window's review reads nothing of the page",
          not any(PAGE_TEXT in s for s in said), said)

    # Tab: the panel's name and the page's title at once, and nothing of the page's text.
    said = orca.SaidAfter(["Tab"], TITLE)
    Check("Tab into the panel says 网页", any(s.startswith("网页") for s in said), said)
    Check("Tab into the panel says the title and nothing else",
          all(TAB_ONLY.match(Words(s)) for s in said), said)

    # The panel's review: the page's lines alone, from the top down, no farm row between.
    said = orca.ReviewWindow(re.escape(PAGE_TEXT))
    Check("the panel's review reads none of the game's cells or labels",
          not any(GAME_WORDS.search(s) for s in said), said)
    first = [next((i for i, s in enumerate(said) if Words(s) == Words(line)), -1)
             for line in FIRST_LINES]
    Check("the panel's review reads the page from the top down",
          -1 not in first and first == sorted(first), said)
    Escape(orca, cursor)

    # Down and Up read the page a line at a time from the top, its keys section too.
    orca.SaidAfter(["Tab"], TITLE)
    heard = [orca.SaidAfter([key], ".")[-1] for key in ["Down", "Down", "Up"]]
    Check("Down, Down, Up read the page's first lines",
          [Words(s) for s in heard] == [Words(line) for line in FIRST_LINES[:2] + FIRST_LINES[:1]],
          heard)
    # A key at a time: Orca says only the last of focus changes that come faster than it speaks.
    said = []
    while len(said) < 200 and not (said and Words(said[-1]) == "页尾"):
        mark = orca.Mark()
        orca.Keys("Down")
        said.append(orca.WaitFor(".", mark))
    Check("Down reads on to the page's keys section, then its end",
          any(KEYS_LINE in s for s in said) and Words(said[-1]) == "页尾", said)
    Check("the page's lines read by Down hold none of the game's cells or labels",
          not any(GAME_WORDS.search(s) for s in said), said)
    Escape(orca, cursor)

    # The renderer dies mid-game: one line, and the keys stay on the farm.
    renderers = Renderers(game)
    Check("the page has a renderer", bool(renderers), renderers)
    mark = orca.Mark()
    orca.steps.append((mark, f"the renderer {renderers} is killed"))
    for pid in renderers:
        os.kill(pid, signal.SIGKILL)
    orca.WaitFor(re.escape(RESTARTED), mark, 20)
    said = orca.Quiet(mark, 2.0, 20)
    Check("the restart is told once", sum(RESTARTED in s for s in said) == 1, said)
    Check("nothing of the page is said", not any("网页" in s and RESTARTED not in s for s in said),
          said)
    said = orca.SaidAfter(["Down"], CELL)
    Check("Down after the restart says one cell of the farm",
          len(re.findall(CELL, " ".join(said))) == 1, said)

    # A key, and the game ended at once, before Orca has answered for it: the script that
    # started this one checks that the game ends as a close does and says nothing.
    orca.Keys("Right")
    os.kill(game, signal.SIGTERM)
    orca.steps.append((orca.Mark(), "the game is ended by SIGTERM"))

    Finish(orca)


if __name__ == "__main__":
    main()
