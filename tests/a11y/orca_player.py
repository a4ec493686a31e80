#!/usr/bin/env python3
# A blind player: whole games played from what Orca says, or from its braille alone.
# SPDX-License-Identifier: MIT
"""Usage: orca_player.py ORCA_DEBUG_FILE WINDOW_ID speech|braille GREEDY_PLAYER START_SECOND

The player knows the rules and what Orca presents, nothing else: in `speech` the
utterances, in `braille` the braille lines (Orca's speech is off). It keeps its
own picture of the farm from what it is told, and plays a 5 × 5 and then a 9 × 9
game with the farm's keys: J to the next empty cell where the tile takes water (or,
said so, to the next empty cell when there is none), Space to lay, and once a game S, W and N, whose answers it
checks against its own picture. Each placement's words must match its picture.
Beside it, GREEDY_PLAYER makes the same choice from the board itself on the same
deals (the game's clock stands still at START_SECOND); the scores must be equal.
Prints, for each game, the score of both, key presses per placement, characters
presented, and key → presentation latency (median, p99)."""

import datetime
import functools
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Check, EndIfFailed, Orca, Words  # noqa: E402

SIZES = (5, 9)
PATIENCE = 20  # seconds for one answer, on a loaded machine
NAMES = {"上": (0, -1), "下": (0, 1), "左": (-1, 0), "右": (1, 0)}
BACK = {"上": "下", "下": "上", "左": "右", "右": "左"}
CELL = re.compile(r"^(?:空|水源|[上下左右、]+，(?:有水|干))，(\d+)列(\d+)行$")
PLACED = re.compile(r"^铺(?P<tile>[上下左右、]+)，(?P<c>\d+)列(?P<r>\d+)行，(?P<wet>有水|干)"
                    r"(?:，另灌溉(?P<more>[^，；。]+))?，共(?P<total>\d+)格"
                    r"(?:；下块：(?P<next>[上下左右、]+))?(?:。(?P<end>铺完：.*))?$")
END = re.compile(r"铺完：(\d+)格中(\d+)格有水，得分：(\d+)")
# The focused cell on a braille line, after the window and (once the farm is entered) the farm.
# Orca's echo of the keys the player presses: heard, but not the game's answer.
ECHO = {"j", "e", "s", "w", "n", "space", "tab", "left shift", "home", "end"}
BRAILLE_ITEM = re.compile(r"Pellandor frame 农地，\d行\d列 canvas (.*)$")

# The player's checks show what it knew, which is more than what Orca said last.
Check = functools.partial(Check, detail="")


def Tile(text):
    return frozenset(text.split("、"))


def Now():
    """Seconds since midnight, as Orca stamps its lines."""
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


class Sense:
    """What the player perceives: Orca's speech less its key echo, or the farm's item on
    each braille line. Each item is (Orca's time, text)."""

    def __init__(self, orca, mode):
        self.orca, self.mode = orca, mode
        self.keys = 0
        self.key_times = []  # (sent at, index of the first item after it)

    def Items(self):
        items = []
        for when, kind, text in self.orca.Records():
            if self.mode == "speech" and kind == "speech":
                items.append((when, Words(text)))
            elif self.mode == "braille" and kind == "braille":
                found = BRAILLE_ITEM.search(text)
                items.append((when, found.group(1) if found else text))
        return items

    def Press(self, key, counted=True):
        mark = len(self.Items())
        self.keys += counted
        sent = Now()
        subprocess.run(["xdotool", "key", "--window", self.orca.window, key], check=True)
        if counted:
            self.key_times.append((sent, mark))
        return mark

    def Wait(self, mark, pattern):
        """The first item since `mark` that `pattern` matches in full."""
        found = re.compile(pattern)
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            for _, text in self.Items()[mark:]:
                if found.fullmatch(text):
                    return text
            time.sleep(0.03)
        print(f"FAILED: never presented {pattern!r}; presented {self.Items()[mark:]}",
              file=sys.stderr)
        sys.exit(1)

    def Ask(self, key, pattern, counted=True):
        return self.Wait(self.Press(key, counted), pattern)


class Picture:
    """The farm as the player knows it: the tiles laid and the cells with water."""

    def __init__(self, size):
        self.size = size
        source = (size // 2, 0)
        self.tiles = {source: frozenset("上下")}
        self.water = {source}

    def Empty(self, cell):
        return cell not in self.tiles

    def Neighbour(self, cell, side):
        dc, dr = NAMES[side]
        c, r = cell[0] + dc, cell[1] + dr
        return (c, r) if 0 <= c < self.size and 0 <= r < self.size else None

    def Joins(self, tile, cell):
        for side in tile:
            other = self.Neighbour(cell, side)
            if other in self.water and BACK[side] in self.tiles.get(other, ()):
                return True
        return False

    def NextEmpty(self, cursor, tile=None):
        cells = self.size * self.size
        start = cursor[1] * self.size + cursor[0]
        for step in range(1, cells + 1):
            index = (start + step) % cells
            cell = (index % self.size, index // self.size)
            if self.Empty(cell) and (tile is None or self.Joins(tile, cell)):
                return cell
        return None

    def Lay(self, tile, cell):
        """Lays `tile` and lets the water run; returns the cells that newly took it."""
        self.tiles[cell] = tile
        before = set(self.water)
        changed = True
        while changed:
            changed = False
            for here in list(self.water):
                for side in self.tiles[here]:
                    other = self.Neighbour(here, side)
                    if other and other not in self.water and BACK[side] in self.tiles.get(
                            other, ()):
                        self.water.add(other)
                        changed = True
        return self.water - before

    def Describe(self, cell):
        c, r = cell
        place = f"{c + 1}列{r + 1}行"
        if cell not in self.tiles:
            return "空"
        return place

    def Neighbours(self, cell):
        said = []
        for side in "上下左右":
            other = self.Neighbour(cell, side)
            if other is None:
                said.append(f"{side}：边")
            elif self.Empty(other):
                said.append(f"{side}：空")
            else:
                kind = "水源，" if other == (self.size // 2, 0) else ""
                opens = "通" if BACK[side] in self.tiles[other] else "不通"
                wet = "有水" if other in self.water else "干"
                said.append(f"{side}：{kind}{opens}，{wet}")
        return "；".join(said)


def Place(cell):
    return f"{cell[0] + 1}列{cell[1] + 1}行"


def ParseCell(text):
    found = CELL.fullmatch(text)
    return (int(found.group(1)) - 1, int(found.group(2)) - 1)


def PlayGame(sense, size, first):
    """One game from the focus on 开始 (`first`) or on the finished farm; returns its figures."""
    # To the size bar, the size, 重设农地 and 开始; the keys to get there are not play.
    if first:
        sense.Ask("Tab", r".*农地大小.*", counted=False)
    else:
        sense.Ask("shift+Tab", r".*重设农地.*", counted=False)
        sense.Ask("shift+Tab", r".*农地大小.*", counted=False)
    sense.Press("Home" if size == 5 else "End", counted=False)
    sense.Ask("Tab", r".*重设农地.*", counted=False)
    sense.Ask("space", r".*开始.*", counted=False)
    sense.keys, sense.key_times = 0, []
    start_item = len(sense.Items())
    said = sense.Ask("space", r"当前：(\S+?)；之后：\S+。空，(\d+)列(\d+)行")
    found = re.fullmatch(r"当前：([上下左右、]+)；之后：\S+。空，(\d+)列(\d+)行", said)
    tile = Tile(found.group(1))
    cursor = (int(found.group(2)) - 1, int(found.group(3)) - 1)
    picture = Picture(size)
    Check(f"{size} × {size}: the cursor starts under the source", cursor == (size // 2, 1), said)
    placements, score = 0, None
    while score is None:
        expected = picture.NextEmpty(cursor, tile)
        answer = sense.Ask("j", r"(不接水：)?空，\d+列\d+行")
        if answer.startswith("不接水："):
            Check(f"{size} × {size}: J finds no cell for the water, nor does the picture",
                  expected is None, f"the picture has {expected}")
            expected = picture.NextEmpty(cursor)
            answer = answer[len("不接水："):]
        cursor = ParseCell(answer)
        if cursor != expected:
            Check(f"{size} × {size}: J or E goes where the picture says", False,
                  f"{answer}, the picture says {expected}")
        if placements == 2:
            ScoreNow = (size - 3) * len(picture.water)
            sense.Ask("s", rf"还剩\d+秒，得分{ScoreNow}")
            cells = size * size
            sense.Ask("w", rf"{cells}格中{len(picture.water)}格有水，剩{cells - 1 - placements}块，"
                      r"还剩\d+秒")
            sense.Ask("n", re.escape(picture.Neighbours(cursor)))
        said = sense.Ask("space", PLACED.pattern.strip("^$"))
        found = PLACED.fullmatch(said)
        newly = picture.Lay(tile, cursor)
        placements += 1
        Check(f"{size} × {size} placement {placements}: the tile and the cell",
              (Tile(found["tile"]), (int(found["c"]) - 1, int(found["r"]) - 1)) == (tile, cursor),
              said)
        Check(f"{size} × {size} placement {placements}: the water as the picture has it",
              int(found["total"]) == len(picture.water)
              and (found["wet"] == "有水") == (cursor in picture.water), said)
        others = sorted(newly - {cursor}, key=lambda c: (c[1], c[0]))
        more = found["more"]
        told = "" if not others else (
            f"{len(others)}格" if len(others) > 3 else "、".join(Place(c) for c in others))
        Check(f"{size} × {size} placement {placements}: the cells newly watered", (more or "") == told,
              f"{said}; the picture: {told}")
        if found["end"]:
            end = END.search(found["end"])
            score = int(end.group(3))
            Check(f"{size} × {size}: the end's water as the picture has it",
                  int(end.group(2)) == len(picture.water), said)
        else:
            tile = Tile(found["next"])
    every = sense.Items()
    items = every[start_item:]
    latencies = []
    for sent, mark in sense.key_times:
        after = [when for when, text in every[mark:mark + 40]
                 if when >= sent and text not in ECHO]
        if after:
            latencies.append((after[0] - sent) * 1000)
    return {
        "size": size, "score": score, "placements": placements, "keys": sense.keys,
        "characters": sum(len(text) for _, text in items),
        "echo": sum(len(text) for _, text in items if text in ECHO),
        "latencies": latencies,
    }


def Percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    debug_file, window, mode, greedy, start = sys.argv[1:6]
    orca = Orca(debug_file, window)
    sense = Sense(orca, mode)
    mark = len(sense.Items())
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    sense.Wait(mark, r".*开始.*")
    sighted = subprocess.run([greedy, start, *map(str, SIZES)], check=True, capture_output=True,
                             text=True).stdout.split("\n")
    games = []
    for index, size in enumerate(SIZES):
        game = PlayGame(sense, size, index == 0)
        sighted_size, sighted_score, _, sighted_placements = map(int, sighted[index].split())
        Check(f"{size} × {size}: the {mode} player's score is the sighted player's, "
              f"{sighted_score}", (sighted_size, sighted_score, sighted_placements) ==
              (size, game["score"], game["placements"]), game)
        games.append(game)
    print(f"figures for the {mode} player, the clock standing still at {start}:")
    for game in games:
        lat = game["latencies"]
        print(f"  {game['size']} × {game['size']}: score {game['score']} (sighted: the same), "
              f"{game['keys'] / game['placements']:.2f} keys a placement, "
              f"{game['characters']} characters {'spoken' if mode == 'speech' else 'brailled'} "
              f"({game['echo']} of them Orca's key echo), "
              f"key → {mode} {statistics.median(lat):.0f} ms median, "
              f"{Percentile(lat, 0.99):.0f} ms p99 over {len(lat)} keys")
        Check(f"{game['size']} × {game['size']}: at most 2.5 keys a placement",
              game["keys"] <= 2.5 * game["placements"], game["keys"])
    EndIfFailed("checks")


if __name__ == "__main__":
    main()
