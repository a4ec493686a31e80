#!/usr/bin/env python3
# A game played with Orca listening, and what Orca must say at each step.
# SPDX-License-Identifier: MIT
"""Usage: orca_play.py ORCA_DEBUG_FILE WINDOW_ID WINDOW_X WINDOW_Y

Every check is made and reported; the run fails at the end if any did, and
prints Orca's whole transcript, step by step, either way."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Check, Finish, Orca  # noqa: E402

# The farm's place in the window's client area, as the player sees it.
FARM_LEFT, FARM_TOP, CELL_PIXELS = 380, 8, 60
CELL = re.compile(r"第(\d+)列第(\d+)行")
PLACED = r"铺下开口朝\S+的水渠，农地共灌溉 \d+ 格；下一块开口朝"
PAGE_TEXT = "按「开始」，游戏发出一串水渠砖块"  # a paragraph of the game's own page
TILE_WAIT = 5  # seconds: Orca speaks within a few hundred milliseconds of a key


def Heard(orca, mark, pattern, seconds=TILE_WAIT):
    """Whether Orca has said something `pattern` finds since `mark`, within `seconds`."""
    found = re.compile(pattern)
    orca.Quiet(mark, 0.8, seconds)
    return any(found.search(s) for s in orca.Since(mark))


def Step(orca, what, keys, expected, seconds=TILE_WAIT):
    """Sends `keys` and checks that Orca said something matching each of `expected`."""
    mark = orca.Mark()
    orca.Keys(*keys)
    orca.Quiet(mark, 0.8, seconds)
    said = orca.Since(mark)
    for pattern in expected:
        Check(f"{what}: {pattern}", any(re.search(pattern, s) for s in said), said)
    return said


def Cells(said):
    return [match.group(0) for s in said for match in CELL.finditer(s)]


def CheckOneCell(orca, key, cell):
    said = Step(orca, f"{key} says one cell", [key], [re.escape(cell)])
    Check(f"{key} says {cell} and no other cell", Cells(said) == [cell], said)


def FlatReviewSayAll(orca):
    """Flat review's say-all (keypad plus twice) in the panel reads the page's text.
    The engine builds the page's objects for a reader only once it is asked, which a
    loaded machine may not have finished when Tab has landed: a player who hears only
    the title presses again, and so does the test, twice at most."""
    for attempt in range(3):
        mark = orca.Mark()
        orca.Keys("KP_Add", "KP_Add")
        orca.Quiet(mark, 0.8, 10)
        said = orca.Since(mark)
        if any(re.search(re.escape(PAGE_TEXT), s) for s in said) or attempt == 2:
            break
        time.sleep(2)
    Check(f"flat review's say-all in the panel: {PAGE_TEXT}",
          any(re.search(re.escape(PAGE_TEXT), s) for s in said), said)
    return said


def LabelsReadOnce(said, what):
    """Each label spoken with its value names itself once: 得分：6, not 得分 得分：6."""
    for name in ("剩余时间", "得分", "农地大小"):
        lines = [s for s in said if re.search(name + r"：\d+", s)]
        Check(f"{what}: the label {name} is read", bool(lines), said)
        Check(f"{what}: the label {name} is read once", all(s.count(name) == 1 for s in lines),
              lines)


def Snake(rows):
    """From any cell, the keys that lay a tile on every cell of a rows × rows farm."""
    keys = ["Up"] * rows + ["Left"] * rows
    for row in range(rows):
        for step in range(rows):
            keys.append("space")
            if step < rows - 1:
                keys.append("Left" if row % 2 else "Right")
        if row < rows - 1:
            keys.append("Down")
    return keys


def main():
    orca = Orca(sys.argv[1], sys.argv[2])
    window, origin = sys.argv[2], (int(sys.argv[3]), int(sys.argv[4]))

    def ClickCell(column, row):
        orca.Click(origin[0] + FARM_LEFT + CELL_PIXELS * column + 29,
                   origin[1] + FARM_TOP + CELL_PIXELS * row + 29)

    # The window at launch: its title and the button that has the focus.
    mark = orca.Mark()
    orca.steps.append((mark, "the window takes the focus"))
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    Check("launch: the window", Heard(orca, mark, r"Pellandor frame"), orca.Since(mark))
    Check("launch: the focused button", Heard(orca, mark, r"开始 push button"), orca.Since(mark))

    # Start: the farm takes the focus, and the tile to lay is named.
    Step(orca, "Start", ["space"], [r"当前水渠开口朝", r"第5列第2行"])
    # The countdown runs without a word.
    mark = orca.Mark()
    orca.Quiet(mark, 2.5)
    Check("the countdown is not spoken", not orca.Since(mark), orca.Since(mark))
    # One arrow, one cell, with its column and row.
    CheckOneCell(orca, "Down", "第5列第3行")
    CheckOneCell(orca, "Right", "第6列第3行")
    # A placement by key, then by mouse: what was laid, the water, the next tile.
    Step(orca, "a tile laid by key", ["space"], [PLACED])
    mark = orca.Mark()
    ClickCell(2, 6)
    Check("a tile laid by the mouse", Heard(orca, mark, PLACED), orca.Since(mark))

    # The web panel: announced as the panel with its page's title, read, and left.
    Step(orca, "Tab into the web panel", ["Tab"], [r"网页 panel", r"Pellandor · 玩法"])
    said = FlatReviewSayAll(orca)
    LabelsReadOnce(said, "flat review's say-all")
    Step(orca, "Esc back to the farm", ["Escape"], [r"农地"])
    Step(orca, "Tab into the web panel again", ["Tab"], [r"网页 panel"])
    Step(orca, "F6 back to the farm", ["F6"], [r"农地"])

    # Flat review, line by line from the top of the window.
    mark = orca.Mark()
    orca.Keys("KP_Subtract", *["KP_Home"] * 30)  # up past every line the window has
    orca.Quiet(mark, 0.8)
    mark = orca.Mark()
    orca.Keys(*["KP_Page_Up"] * 8)
    said = orca.Quiet(mark, 0.8)
    LabelsReadOnce(said, "flat review line by line")
    orca.Keys("KP_Subtract")

    # A whole 5 × 5 game by keys: the size bar to 5, 重设农地, 开始, a tile on every cell.
    Step(orca, "the size bar", ["shift+Tab", "shift+Tab", "Home"], [r"5"])
    Step(orca, "重设农地", ["Tab", "space"], [r"开始"])
    # The cursor starts under the new farm's source, in the middle of the top row.
    Step(orca, "Start a 5 × 5 game", ["space"], [r"当前水渠开口朝", r"第3列第2行"])
    snake = Snake(5)
    for key in snake[:-1]:
        mark = orca.Mark()
        orca.Keys(key)
        orca.Quiet(mark, 0.3, TILE_WAIT)
    said = Step(orca, "the last tile", [snake[-1]],
                [r"得分：\d+", r"Shift\+Tab", r"重设农地", r"Space|空格"])
    # A key on the full farm keeps the game's end as it is.
    mark = orca.Mark()
    orca.Keys("space")
    orca.Quiet(mark, 0.8)
    Check("a key after the end resets nothing", not any("开始" in s for s in orca.Since(mark)),
          orca.Since(mark))

    Finish(orca)


if __name__ == "__main__":
    main()
