#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Where a reader and a magnifier are told the game's objects stand, against where the
screen shows them: the window, 开始 and cells of the farm, each within a pixel, and the
cell a reader asks for at a cell's centre. Usage: extents.py LEFT TOP SCALE, the client
area's top-left corner on the screen and the scale the window is shown at."""

import os
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from window_geometry import Place  # noqa: E402

PATIENCE_SECONDS = 15


def Fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def Game():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "pellandor":
            return app
    return None


def Walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from Walk(child)


def Find(root, role, name):
    """The first object of the role (an Atspi.Role: its name is at-spi's word, which
    changes between releases) whose name `name` (a regular expression) matches whole."""
    for node in Walk(root):
        if node.get_role() == role and re.fullmatch(name, node.get_name() or ""):
            return node
    Fail(f"no {role.value_nick} named {name!r} in the tree")


def main():
    left, top, scale = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    deadline = time.monotonic() + PATIENCE_SECONDS
    while (Game() is None or Game().get_child_count() == 0) and time.monotonic() < deadline:
        time.sleep(0.1)
    if Game() is None:
        Fail("the game never reached the accessibility bus")
    frame = Game().get_child_at_index(0)

    def OnScreen(x, y, width, height):
        """A rectangle of the client area as the screen shows it."""
        return (left + round(x * scale), top + round(y * scale),
                round((x + width) * scale) - round(x * scale),
                round((y + height) * scale) - round(y * scale))

    farm = Find(frame, Atspi.Role.CANVAS, r"农地，\d行\d列")
    objects = [("the window", frame, OnScreen(*Place("Client"))),
               ("开始", Find(frame, Atspi.Role.PUSH_BUTTON, "开始"), OnScreen(*Place("Button1"))),
               ("the farm", farm, OnScreen(*Place("ImgFarm")))]
    farm_left, farm_top = Place("ImgFarm")[:2]

    def Cell(column, row):
        return OnScreen(farm_left + 60 * column, farm_top + 60 * row, 60, 60)

    for column, row in [(0, 0), (4, 1), (8, 8)]:
        objects.append((f"cell ({column}, {row})", farm.get_child_at_index(row * 9 + column),
                        Cell(column, row)))
    for what, node, shown in objects:
        box = node.get_extents(Atspi.CoordType.SCREEN)
        told = (box.x, box.y, box.width, box.height)
        if any(abs(a - b) > 1 for a, b in zip(told, shown)):
            Fail(f"{what} is told to stand at {told}, but the screen shows it at {shown}")
        print(f"ok: {what} is told to stand at {told}, on screen at {shown}")

    # A reader asking what is under a point (the pointer, a magnifier's centre) finds the cell.
    for column, row in [(0, 0), (8, 8), (3, 6)]:
        x, y, width, height = Cell(column, row)
        found = farm.get_accessible_at_point(x + width // 2, y + height // 2,
                                             Atspi.CoordType.SCREEN)
        want = f"{column + 1}列{row + 1}行"
        if found is None or want not in (found.get_name() or ""):
            Fail(f"at the centre of cell ({column}, {row}) a reader finds "
                 f"{found.get_name() if found else None!r}")
        print(f"ok: the centre of cell ({column}, {row}) is {found.get_name()}")


if __name__ == "__main__":
    main()
