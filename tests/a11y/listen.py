#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game as a screen reader meets it, where Orca cannot show it: walks the
window's tree over AT-SPI (its roles, names and indexes), plays with keys sent by
xdotool, and checks what reaches the bus: a placement's cell stands where the
cell it replaces stood, the countdown sends nothing. What a player hears is
Orca's test (orca_play.py). Usage: listen.py WINDOW_ID (inside a session whose
accessibility bus the game is on)."""

import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PATIENCE_SECONDS = 15
FARM = r"农地，\d行\d列"
# Every kind of event a reader may listen to; the test hears them all.
KINDS = ["object:state-changed:focused", "object:property-change", "object:text-changed",
         "object:children-changed", "object:announcement", "focus:", "window:activate"]


def Fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def Ok(message):
    print("ok: " + message)


class Heard:
    """Each event as a reader gets it: its kind, and the texts of the object it names."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.Hear)
        for kind in KINDS:
            self.listener.register(kind)

    def Hear(self, event):
        source = event.source
        try:
            said = (source.get_role_name(), source.get_name() or "", source.get_description() or "",
                    source)
        except GLib.Error:
            said = ("gone", "", "", None)
        self.events.append((event.type, event.detail1, *said))

    def Since(self, mark):
        return self.events[mark:]

    def Focused(self, mark):
        """The objects that gained the focus since `mark`: (role, name, description, object)."""
        return [e[2:] for e in self.Since(mark)
                if e[0] == "object:state-changed:focused" and e[1] == 1]


def Pump(until, seconds=PATIENCE_SECONDS):
    """Lets the events in until `until()` holds or time runs out; returns whether it held."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.02)
    return until()


def Keys(window, *keys):
    subprocess.run(["xdotool", "key", "--window", window, "--delay", "30", *keys], check=True)


def Game():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "pellandor":  # the program's name
            return app
    return None


def Walk(node, depth=0, stop_at=None):
    """Every object under `node`, not going inside one named `stop_at`."""
    yield node, depth
    if stop_at is not None and node.get_name() == stop_at:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from Walk(child, depth + 1, stop_at)


def Find(root, role, name_pattern):
    for node, _ in Walk(root):
        if node.get_role_name() == role and re.fullmatch(name_pattern, node.get_name() or ""):
            return node
    Fail(f"no {role} named like {name_pattern!r} in the tree")


def Cells(farm):
    return farm.get_child_count()


def Farm(frame):
    return Find(frame, "canvas", FARM)


def CheckTree(app):
    if app.get_child_count() != 1:
        names = [app.get_child_at_index(i).get_role_name() for i in range(app.get_child_count())]
        Fail(f"the game shows {app.get_child_count()} windows to a reader: {names}")
    frame = app.get_child_at_index(0)
    if (frame.get_role_name(), frame.get_name()) != ("frame", "Pellandor"):
        Fail(f"the window is a {frame.get_role_name()} named {frame.get_name()!r}")
    Ok("the window is a frame named Pellandor, the only one")
    # The web panel's inside is the page's own business.
    for node, _ in Walk(frame, stop_at="网页"):
        if not (node.get_name() or "").strip():
            Fail(f"a {node.get_role_name()} with no name stands in the tree")
    Ok("every object of the game has a name")
    dig = Find(frame, "label", "DIG")
    if "水渠" not in dig.get_description():
        Fail(f"DIG is described as {dig.get_description()!r}")
    Ok(f"Label1 is read as the label DIG: {dig.get_description()}")
    # A reader reads a whole row of a table on every Up or Down: the farm is no table,
    # and its cells want none above them.
    farm = Farm(frame)
    if "Table" in farm.get_interfaces():
        Fail(f"the farm is a table to a reader: {farm.get_interfaces()}")
    corner = farm.get_child_at_index(80)
    if Cells(farm) != 81 or (corner.get_role_name(), corner.get_name()) != ("menu item", "空，9列9行"):
        Fail(f"the farm is not a canvas of 9 × 9 cells: {Cells(farm)} children")
    if "TableCell" in corner.get_interfaces():
        Fail(f"a cell is a table cell with no table: {corner.get_interfaces()}")
    Ok("the farm is a canvas of 9 × 9 cells, each saying its place")
    # A reader's library keeps what it learned of an object unless the object is transient;
    # of a transient cell Orca asks the game again, hundreds of times a key.
    transient = [i for i in range(Cells(farm))
                 if farm.get_child_at_index(i).get_state_set().contains(Atspi.StateType.TRANSIENT)]
    if transient:
        Fail(f"{len(transient)} cells are transient to a reader, the first at {transient[0]}")
    Ok("no cell is transient: a reader may keep what it learned of each")
    # The number over each caption says the caption's words with it: each is read once.
    for caption in ("剩余时间", "得分", "农地大小"):
        labels = [node.get_name() for node, _ in Walk(frame, stop_at="网页")
                  if node.get_role_name() == "label" and caption in (node.get_name() or "")]
        if len(labels) != 1:
            Fail(f"{caption} is read {len(labels)} times: {labels}")
    Ok("each caption is read once, with its number")
    return frame


def Expect(heard, mark, what, predicate):
    if not Pump(lambda: any(predicate(f) for f in heard.Focused(mark))):
        Fail(f"{what}: no such focus event; heard {heard.Since(mark)}")
    found = next(f for f in heard.Focused(mark) if predicate(f))
    Ok(f"{what}: {found}")
    return found


def Report(heard, mark, what):
    print(f"events for {what}:")
    for event in heard.Since(mark):
        print("   ", event)


def PressCells(heard, farm):
    """A cell's one action, 铺, lays the tile there as Space would, and refuses as Space does."""
    cell = farm.get_child_at_index(1 * 9 + 2)  # column 3, row 2
    # Qt 6.4's bus gives an action's name and description, not its localized name.
    if "Action" not in cell.get_interfaces() or cell.get_n_actions() != 1 or (
            Atspi.Action.get_action_name(cell, 0),
            Atspi.Action.get_action_description(cell, 0)) != ("Press", "在这一格铺上当前水渠"):
        Fail(f"a cell offers no press that lays its tile: {cell.get_interfaces()}")
    if Atspi.Action.get_key_binding(cell, 0):
        Fail(f"a cell's press offers a key, which a reader would say: "
             f"{Atspi.Action.get_key_binding(cell, 0)!r}")
    mark = len(heard.events)
    cell.do_action(0)
    Expect(heard, mark, "a press on a cell lays the tile there",
           lambda f: f[0] == "menu item" and re.match(r"铺[上下左右、]+，3列2行", f[1]))
    if not re.fullmatch(r"[上下左右、]+，(有水|干)，3列2行", cell.get_name()):
        Fail(f"after a press the cell says {cell.get_name()!r}")
    mark = len(heard.events)
    cell.do_action(0)
    Expect(heard, mark, "a press on a laid cell is refused as Space is", lambda f: f[1] == "已占")


def main():
    window = sys.argv[1]
    if not Pump(lambda: Game() is not None and Game().get_child_count() > 0):
        Fail("the game never reached the accessibility bus")
    frame = CheckTree(Game())
    heard = Heard()
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    mark = len(heard.events)
    Keys(window, "space")  # 开始
    Expect(heard, mark, "Start: the cursor's cell names the tile to lay and the three after it",
           lambda f: f[0] == "menu item"
           and re.fullmatch(r"当前：\S+；之后：\S+；\S+；\S+。空，5列2行", f[1]))
    if any(f[0] == "slider" for f in heard.Focused(mark)):
        Fail(f"Start hands the focus to the size bar on its way: {heard.Focused(mark)}")
    Ok("Start hands the focus straight to the farm")

    mark = len(heard.events)
    Keys(window, "Left")
    Expect(heard, mark, "a cursor move", lambda f: f[1] == "空，4列2行")
    Keys(window, "Right")
    Expect(heard, mark, "a cursor move back", lambda f: f[1] == "空，5列2行")
    before = heard.Focused(mark)[-1][3]
    mark = len(heard.events)
    Keys(window, "space")
    laid = Expect(heard, mark, "a placement",
                  lambda f: f[0] == "menu item" and f[1].startswith("铺"))
    # A reader that still holds the cell focused before the placement finds it in its place.
    for cell in (before, laid[3]):
        if cell.get_index_in_parent() != 1 * 9 + 4:  # column 5, row 2
            Fail(f"a focused cell stands at index {cell.get_index_in_parent()} in the farm")
    Ok("the cells focused before and after the placement both stand at index 13")
    farm = Farm(frame)
    cells = [farm.get_child_at_index(i) for i in range(Cells(farm))]
    focused = [cell for cell in cells if cell.get_state_set().contains(Atspi.StateType.FOCUSED)]
    if len(focused) != 1:
        Fail(f"{len(focused)} cells are marked focused: {[n.get_name() for n in focused]}")
    Ok("one cell only is marked focused")
    Report(heard, mark, "a placement")
    PressCells(heard, farm)

    clock = Find(frame, "label", r"剩余时间：\d+ 秒")
    before = clock.get_name()
    mark = len(heard.events)
    Pump(lambda: False, 2.5)
    ticks = [e for e in heard.Since(mark) if "剩余时间" in e[3]]
    if ticks:
        Fail(f"the countdown is sent to the reader: {ticks}")
    seconds = int(re.search(r"\d+", clock.get_name()).group())
    if clock.get_name() == before or not 0 < seconds < 150:
        Fail(f"the countdown read {before!r}, then {clock.get_name()!r}: it did not run")
    Ok(f"the countdown sends nothing and reads {clock.get_name()!r} when asked")

    # A 5 × 5 game to its end: the size, 重设农地, 开始, then a tile on every cell.
    mark = reset = len(heard.events)
    Keys(window, "shift+Tab", "shift+Tab", "Home", "Tab", "space")
    Expect(heard, mark, "a reset hands Space to 开始",
           lambda f: f[1] == "开始" and heard.Focused(mark)[-1][1] == "开始")
    mark = len(heard.events)
    Keys(window, "space")
    if not Pump(lambda: Cells(Farm(frame)) == 25):
        Fail("the farm did not become 5 × 5")
    # A reader keeps the farm's name, and its size with it, until it is told it changed.
    if not Pump(lambda: any(e[0].startswith("object:property-change:accessible-name")
                            and e[3] == "农地，5行5列" for e in heard.Since(reset))):
        Report(heard, reset, "a reset")
        Fail("no reader is told the farm is now 农地，5行5列")
    Ok("a reset tells a reader the farm's new name, 农地，5行5列")
    Expect(heard, mark, "a reset puts the cursor under the new source",
           lambda f: f[1].endswith("空，3列2行"))
    snake = ["Up"] * 5 + ["Left"] * 5
    for row in range(5):
        for step in range(5):
            snake.append("space")
            if step < 4:
                snake.append("Left" if row % 2 else "Right")
        if row < 4:
            snake.append("Down")
    mark = len(heard.events)
    Keys(window, *snake[:-1])
    Expect(heard, mark, "a tile on every cell but the last", lambda f: f[1] == "空，5列5行")
    last = len(heard.events)
    Keys(window, snake[-1])
    end = Expect(heard, last, "the end of the game, on the farm",
                 lambda f: f[0] == "menu item" and "铺完" in f[1])
    score = Find(frame, "label", r"得分：\d+").get_name()
    if score not in end[1] or "Shift+Tab 到重设农地" not in end[1]:
        Fail(f"the end is told as {end[1]!r}, but the score reads {score!r}")
    Ok(f"the end tells the score shown, {score}, and how to go on")
    Report(heard, last, "the last placement and the end of the game")

    # No single key costs the score: the focus stays on the full farm.
    Keys(window, "space", "Return", "Left", "space")
    Pump(lambda: False, 1)
    if Find(frame, "label", r"得分：\d+").get_name() != score:
        Fail("a key after the end changed the score")
    mark = len(heard.events)
    Keys(window, "shift+Tab")
    Expect(heard, mark, "Shift+Tab reaches 重设农地, which tells the score",
           lambda f: f[1] == "重设农地" and score in f[2])


if __name__ == "__main__":
    main()
