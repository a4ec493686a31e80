#!/usr/bin/env python3
# The web panel with Orca listening: its own region, its name first, and a renderer that dies.
# SPDX-License-Identifier: MIT
"""Usage: orca_panel.py ORCA_DEBUG_FILE WINDOW_ID WINDOW_X WINDOW_Y GAME_PID

Every check is made and reported; the run fails at the end if any did, and
prints Orca's whole transcript, step by step, either way."""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Check, Finish, Orca  # noqa: E402
from orca_words import Spoken  # noqa: E402

CELL = r"\d+列\d+行"
PAGE_TEXT = "按「开始」，游戏发出一串水渠砖块"  # a paragraph of the game's own page
TITLE = r"Pellandor · 玩法"
RESTARTED = "网页已重新启动"
WAIT = 10  # seconds: Orca speaks within a few hundred milliseconds of a key


def Said(orca, keys, until, seconds=WAIT):
    """Sends `keys`, waits for an utterance `until` finds and for Orca to fall quiet."""
    mark = orca.Mark()
    orca.Keys(*keys)
    orca.WaitFor(until, mark, seconds)
    return orca.Quiet(mark, 1.5, seconds)


def ReadWindow(orca, until):
    """Flat review's say-all (keypad plus twice) up to a line `until` finds, and flat
    review left again. Orca builds its review of the whole window first, which on a
    loaded machine takes a few seconds."""
    said = Said(orca, ["KP_Add", "KP_Add"], until, 40)
    Said(orca, ["KP_Subtract"], r"Leaving flat review")
    return said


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

    # The window's review from the farm: the farm's lines, never the page's text among them.
    said = ReadWindow(orca, r"\d+列9行")
    Check("the window's review reads the farm", any(re.search(CELL, s) for s in said), said)
    Check("the window's review reads nothing of the page",
          not any(PAGE_TEXT in s for s in said), said)

    # Tab: the panel's name and the page's title at once, then the page in the review.
    said = Said(orca, ["Tab"], Spoken("网页", "panel"))
    Check("Tab into the panel says the title", any(re.search(TITLE, s) for s in said), said)
    said = ReadWindow(orca, re.escape(PAGE_TEXT))
    Check("no line of the panel's review has both a cell and the page's text",
          not any(re.search(CELL, s) and PAGE_TEXT in s for s in said), said)
    Said(orca, ["Escape"], r"农地|\d+列\d+行")  # back on the farm: its name or its cell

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
    said = Said(orca, ["Down"], CELL)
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
