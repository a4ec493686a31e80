#!/usr/bin/env python3
# A game played with Orca listening, and what Orca must say at each step.
# SPDX-License-Identifier: MIT
"""Usage: orca_play.py ORCA_DEBUG_FILE WINDOW_ID WINDOW_X WINDOW_Y CLOCK_FILE

Every check is made and reported; the run fails at the end if any did, and
prints Orca's whole transcript, step by step, either way. What the farm says
is in its objects' names, so every check holds whether Orca speaks descriptions
or not; braille is checked where a braille display shows the farm's news. The
game's clock reads CLOCK_FILE, which the test moves to the countdown's marks."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orca_speech import Check, Finish, Orca, Words  # noqa: E402
from orca_words import NAMES_FARM_ON_RETURN, Spoken  # noqa: E402
from window_geometry import Place  # noqa: E402

# The farm's place in the window's client area, as the player sees it.
FARM_LEFT, FARM_TOP = Place("ImgFarm")[:2]
CELL_PIXELS = 60
CELL = re.compile(r"(\d+)列(\d+)行")
PLACED = r"^铺\S+，\d+列\d+行，(有水|干)(，另灌溉\S+)?，共\d+格；下块：\S+"
PAGE_TEXT = "按「开始」，游戏发出一串水渠砖块"  # a paragraph of the game's own page
# Back on the farm from the panel: the cell the cursor was left on (the last of a 5 × 5
# game), and the farm's own name where this Orca names what the keys come back into.
BACK_ON_FARM = [r"，5列5行$"] + ([r"^农地，\d行\d列"] if NAMES_FARM_ON_RETURN else [])
# Seconds: Orca speaks within a few hundred milliseconds of a key, and within seconds
# on a loaded machine; every wait ends as soon as what it waits for is heard.
TILE_WAIT = 12


def AllHeard(orca, mark, patterns, seconds):
    """Waits until Orca has said something matching each of `patterns` since `mark`, at
    most `seconds`, then until it is quiet; returns whether it did."""
    deadline = time.monotonic() + seconds
    while True:
        said = [Words(s) for s in orca.Since(mark)]
        held = all(any(re.search(p, s) for s in said) for p in patterns)
        if held or time.monotonic() >= deadline:
            break
        time.sleep(0.05)
    orca.Quiet(mark, 0.8, seconds)
    return held


def Heard(orca, mark, pattern, seconds=TILE_WAIT):
    """Whether Orca has said something `pattern` finds since `mark`, within `seconds`."""
    return AllHeard(orca, mark, [pattern], seconds)


def Step(orca, what, keys, expected, seconds=TILE_WAIT):
    """Sends `keys` and checks that Orca said something matching each of `expected`."""
    mark = orca.Mark()
    orca.Keys(*keys)
    AllHeard(orca, mark, expected, seconds)
    said = orca.Since(mark)
    for pattern in expected:
        Check(f"{what}: {pattern}", any(re.search(pattern, Words(s)) for s in said), said)
    return said


def Braille(orca, mark, what, pattern):
    """Checks that a braille line written since speech `mark` shows `pattern`."""
    lines = [text for _, kind, text in orca.Records()[RecordMark(orca, mark):] if kind == "braille"]
    Check(f"braille, {what}: {pattern}", any(re.search(pattern, line) for line in lines), lines[-3:])


def RecordMark(orca, speech_mark):
    """The index in Orca's records just after its utterance number `speech_mark` − 1: a
    braille line comes before the utterance of the same event."""
    spoken = 0
    for index, (_, kind, _) in enumerate(orca.Records()):
        if kind == "speech":
            spoken += 1
            if spoken == speech_mark:
                return index + 1
    return 0


class Clock:
    """The game's clock, a file holding the calendar second it stands still at."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as file:
            self.start = int(file.read())

    def Move(self, seconds):
        """To `seconds` after the second the game started at."""
        with open(self.path + ".new", "w", encoding="utf-8") as file:
            file.write(f"{self.start + seconds}\n")
        os.replace(self.path + ".new", self.path)  # never half written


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


LABELS = ("剩余时间", "得分", "农地大小")  # the labels read with their numbers


def LabelsReadOnce(said, what):
    """Each label spoken with its value names itself once: 得分：6, not 得分 得分：6."""
    for name in LABELS:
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
    Check("launch: the focused button", Heard(orca, mark, Spoken("开始", "push button")), orca.Since(mark))

    # Start: the farm takes the focus, and the tile to lay is named, then the cursor's cell.
    mark = orca.Mark()
    said = Step(orca, "Start", ["space"], [r"^当前：\S+；之后：\S+。空，5列2行"])
    Check("Start goes straight to the farm", not any("农地大小" in s for s in said), said)
    Braille(orca, mark, "Start", r"当前：\S+。空，5列2行")
    # The countdown runs without a word.
    mark = orca.Mark()
    orca.Quiet(mark, 2.5)
    Check("the countdown is not spoken", not orca.Since(mark), orca.Since(mark))
    # One arrow, one cell, with its column and row.
    mark = orca.Mark()
    CheckOneCell(orca, "Down", "5列3行")
    Braille(orca, mark, "an arrow", r"空，5列3行")
    CheckOneCell(orca, "Right", "6列3行")
    # A placement by key, then by mouse: what was laid, the water, the next tile.
    mark = orca.Mark()
    Step(orca, "a tile laid by key", ["space"], [PLACED])
    Braille(orca, mark, "a placement", PLACED.lstrip("^"))
    mark = orca.Mark()
    ClickCell(2, 6)
    Check("a tile laid by the mouse", Heard(orca, mark, PLACED), orca.Since(mark))

    # What failed says why, in a word.
    Step(orca, "Space on a laid cell", ["space"], [r"^已占$"])
    Step(orca, "an arrow at the edge", ["Left", "Left", "Left"], [r"^边缘$"])
    Braille(orca, orca.Mark() - 1, "a failed action", r"边缘")
    Step(orca, "Space on the source", ["Right", "Right", "Up", "Up", "Up", "Up", "Up", "Up",
                                       "Right", "Right", "space"], [r"^水源$"])

    # The farm answers questions, one key each, whatever the case.
    Step(orca, "S: the time and the score", ["s"], [r"^还剩150秒，得分\d+$"])
    Step(orca, "W: the summary", ["w"], [r"^81格中\d+格有水，剩78块，还剩150秒$"])
    Step(orca, "N: the neighbours", ["Down", "n"], [r"^上：水源，通，有水；下：空；左：空；右：空$"])
    Step(orca, "T: the tiles", ["t"], [r"^当前：\S+；之后："])
    Step(orca, "Shift+T: the tiles", ["shift+t"], [r"^当前：\S+；之后："])
    mark = orca.Mark()
    orca.Keys("Caps_Lock", "t", "Caps_Lock", to_window=False)
    Check("T with Caps Lock: the tiles", Heard(orca, mark, r"^当前：\S+；之后："), orca.Since(mark))
    Step(orca, "E: the next empty cell", ["e"], [r"^空，6列2行$"])
    Step(orca, "J: the next cell where the tile takes water", ["j"],
         [r"^(不接水：)?空，\d+列\d+行$"])
    # Where Am I names the farm and its size, then the cell.
    Step(orca, "Where Am I on a cell", ["KP_Enter"], [r"^农地，9行9列", r"空，\d+列\d+行"])

    # The countdown at its marks, once each; a mark waits for a placement to be said.
    clock = Clock(sys.argv[5])
    for seconds, mark_said in ((120, "还剩30秒"), (140, "还剩10秒"), (150, "时间到")):
        mark = orca.Mark()
        if seconds == 140:
            orca.Keys("e", "space")
            orca.WaitFor(PLACED, mark)
        clock.Move(seconds)
        orca.WaitFor("^" + mark_said + "$", mark)
        said = orca.Quiet(mark, 2.5)
        words = [Words(s) for s in said]
        Check(f"the countdown at {mark_said}, said once", words.count(mark_said) == 1, said)
        if seconds == 140:
            placed = [i for i, s in enumerate(words) if re.search(PLACED, s)]
            Check("the mark comes after the placement",
                  placed and placed[0] < words.index(mark_said), said)

    # A whole 5 × 5 game by keys: the size bar to 5, 重设农地, 开始, a tile on every cell.
    Step(orca, "the size bar", ["shift+Tab", "shift+Tab", "Home"], [r"5"])
    Step(orca, "重设农地", ["Tab", "space"], [r"开始"])
    # The cursor starts under the new farm's source, in the middle of the top row.
    Step(orca, "Start a 5 × 5 game", ["space"], [r"^当前：\S+。空，3列2行$"])
    snake = Snake(5)
    for key in snake[:-1]:
        mark = orca.Mark()
        orca.Keys(key)
        orca.Quiet(mark, 0.3, TILE_WAIT)
    mark = orca.Mark()
    said = Step(orca, "the last tile", [snake[-1]],
                [r"铺完：25格中\d+格有水，得分：\d+，(含奖励\d+|没有奖励：\d+格没水)",
                 r"Shift\+Tab", r"重设农地", r"空格"])
    Braille(orca, mark, "the end", r"铺完：25格中\d+格有水，得分：\d+")
    # A key on the full farm keeps the game's end as it is, and says why it lays nothing.
    mark = orca.Mark()
    Step(orca, "Space after the end", ["space"], [r"^已结束$"])
    Check("a key after the end resets nothing", not any("开始" in s for s in orca.Since(mark)),
          orca.Since(mark))

    # Flat review, line by line from the top of the window.
    mark = orca.Mark()
    orca.Keys("KP_Subtract", *["KP_Home"] * 30)  # up past every line the window has
    orca.Quiet(mark, 0.8)
    mark = orca.Mark()
    orca.Keys(*["KP_Page_Up"] * 8)
    said = orca.Quiet(mark, 0.8)
    LabelsReadOnce(said, "flat review line by line")
    orca.Keys("KP_Subtract")
    LabelsReadOnce(orca.ReviewWindow(r"农地大小："), "flat review's say-all")

    # The web panel: announced as the panel with its page's title, read alone, and left.
    Step(orca, "Tab into the web panel", ["Tab"], [Spoken("网页", "panel"), r"Pellandor · 玩法"])
    said = FlatReviewSayAll(orca)
    Check("flat review's say-all in the panel reads none of the game's labels",
          not any(re.search(name + r"：\d+", s) for name in LABELS for s in said), said)
    Step(orca, "Esc back to the farm", ["Escape"], BACK_ON_FARM)
    Step(orca, "Tab into the web panel again", ["Tab"], [Spoken("网页", "panel")])
    Step(orca, "F6 back to the farm", ["F6"], BACK_ON_FARM)

    Finish(orca)


if __name__ == "__main__":
    main()
