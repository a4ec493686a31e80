#!/usr/bin/env python3
# Pages in the web panel with Orca listening: one that mimics the farm, and huge ones.
# SPDX-License-Identifier: MIT
"""Usage: orca_large_page.py ORCA_DEBUG_FILE WINDOW_ID DEBUGGING_PORT NODES...

First the panel is sent to a page that draws the game's words beside the farm's
rows 5 to 9: no review of the window puts them on a line with the farm's cells or
the game's labels, from the farm or from the panel. Then for each count of nodes:
the panel is sent to a page of that many, made by its script and served by the test; Tab from the farm says the panel's name and the
page's title at once (the page's, or the game's own page's where the panel renewed
it over its budget), Escape brings the keys back to the farm, and the farm
plays on. Every check is made and reported; the run fails at the end if any did."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Check, Finish, Orca  # noqa: E402
from page_steer import PageServer, PageSteer  # noqa: E402

CELL = r"\d+列\d+行"
OWN_TITLE = "Pellandor · 玩法"  # the game's own page, which stands in for a renewed one
# Orca speaks within a few hundred milliseconds of a key; a reader that waited for
# the whole tree was silent for 30 s.
AT_ONCE = 5


def Nodes(count):
    """A page of `count` spans, made by its script, titled with their number."""
    return (
        "<!doctype html><title>loading</title><body><script>"
        "var all = document.createDocumentFragment();"
        f"for (var i = 0; i < {count}; ++i) {{ var span = document.createElement('span');"
        " span.textContent = 'node ' + i + ' '; all.appendChild(span); }"
        "document.body.appendChild(all);"
        "document.title = document.getElementsByTagName('span').length + ' nodes';"
        "</script>"
    ).encode()


# A page's words that would pass for the game's: cells beside the farm's rows, a score.
BESIDE = ("<!doctype html><title>beside</title><body style='font-size: 40px'>" + "".join(
    f"<p>第1列第{row}行：水渠，开口朝上、下、左、右，已灌溉</p>" for row in range(5, 10))
    + "<p>游戏结束。得分：999</p>").encode()
PAGE_WORDS = re.compile(r"第1列第\d行|得分：999")
# The game's own cells and labels (its score is not the page's 999).
GAME_LINE = re.compile(CELL + r"|剩余时间：\d|得分：(?!999)\d|农地大小：\d|待铺的水渠|^DIG$")


def Beside(orca, steer, pages):
    """The page beside the farm, reviewed from the farm and from the panel."""
    steer.Go(pages.Url("/beside.htm"))
    deadline = time.monotonic() + 60
    while steer.Title() != "beside" and time.monotonic() < deadline:
        time.sleep(0.2)
    Check("the page beside the farm is shown", steer.Title() == "beside", steer.Title())
    said = orca.ReviewWindow(r"\d+列9行")
    Check("the farm's review reads its cells", any(re.search(CELL, s) for s in said), said)
    Check("the farm's review reads none of the page's words",
          not any(PAGE_WORDS.search(s) for s in said), said)
    orca.SaidAfter(["Tab"], "beside")
    said = orca.ReviewWindow(r"第1列第\d行")
    Check("the panel's review reads the page", any(PAGE_WORDS.search(s) for s in said), said)
    Check("the panel's review reads none of the farm's cells or the game's labels",
          not any(GAME_LINE.search(s) for s in said), said)
    orca.SaidAfter(["Escape"], CELL)


def main():
    orca = Orca(sys.argv[1], sys.argv[2])
    port = int(sys.argv[3])
    counts = [int(count) for count in sys.argv[4:]]
    pages = PageServer({**{f"/{count}.htm": Nodes(count) for count in counts},
                        "/beside.htm": BESIDE})
    steer = PageSteer(port)

    orca.StartOnTheFarm()
    Beside(orca, steer, pages)

    for count in counts:
        title = f"{count} nodes"
        mark = orca.Mark()
        orca.steps.append((mark, f"the panel is sent to a page of {count} nodes"))
        steer.Go(pages.Url(f"/{count}.htm"))
        # Built, or over the game's memory budget on the way (a reader's tree of the
        # page lives in the game's process) and renewed as the game's own page.
        shown = (title, OWN_TITLE)
        deadline = time.monotonic() + 60
        while steer.Title() not in shown and time.monotonic() < deadline:
            time.sleep(0.2)
        print(f"{count} nodes: the panel shows {steer.Title()!r}")
        Check(f"the page of {count} nodes is shown, or renewed", steer.Title() in shown,
              steer.Title())
        said = orca.Quiet(mark, 2.0, 30)
        Check("the page says nothing while the farm has the keys",
              not any("node" in s for s in said), said)

        mark = orca.Mark()
        orca.Keys("Tab")
        started = time.monotonic()
        heard = None
        while time.monotonic() - started < AT_ONCE and heard is None:
            heard = next((s for s in orca.Since(mark) if "网页" in s), None)
            time.sleep(0.05)
        took = time.monotonic() - started
        print(f"{count} nodes: Tab to 网页 in {took:.2f} s")
        Check(f"Tab into {count} nodes says the panel's name at once", heard is not None,
              orca.Since(mark))
        said = orca.Quiet(mark, 1.5, 40)
        Check(f"Tab into {count} nodes says the title of the page shown",
              any(t in s for s in said for t in shown), said)

        mark = orca.Mark()
        orca.Keys("Escape")
        orca.WaitFor(r"农地|" + CELL, mark, 40)
        orca.Quiet(mark, 1.0, 20)
        mark = orca.Mark()
        orca.Keys("Down")
        orca.WaitFor(CELL, mark, 20)
        said = orca.Quiet(mark, 1.5, 20)
        Check(f"beside {count} nodes Down says one cell of the farm",
              len(re.findall(CELL, " ".join(said))) == 1, said)

    Finish(orca)


if __name__ == "__main__":
    main()
