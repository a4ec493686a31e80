#!/usr/bin/env python3
# A page of tens of thousands of nodes in the web panel, with Orca listening.
# SPDX-License-Identifier: MIT
"""Usage: orca_large_page.py ORCA_DEBUG_FILE WINDOW_ID DEBUGGING_PORT NODES...

For each count of nodes: the panel is sent to a page of that many, made by its
script and served by the test; Tab from the farm says the panel's name and the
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


def main():
    orca = Orca(sys.argv[1], sys.argv[2])
    port = int(sys.argv[3])
    counts = [int(count) for count in sys.argv[4:]]
    pages = PageServer({f"/{count}.htm": Nodes(count) for count in counts})
    steer = PageSteer(port)

    orca.StartOnTheFarm()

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
