# The words Orca adds of its own around the game's, by Orca version.
# SPDX-License-Identifier: MIT
"""Orca speaks an object's name, then a word of its own for the object's role, and
may name the object the focus has come into as well as the one focused. Those words
are Orca's and change between its versions (Debian 12 has Orca 43, Debian 13 Orca
48); the game's own words do not, and the tests check them exactly. This is the one
place that knows what each Orca adds:

    Spoken("开始", "push button")   # a pattern for the utterance naming the button
    NAMES_FARM_ON_RETURN            # whether Orca names the farm when the keys come back

An Orca newer than any listed here is taken to speak as the newest listed."""

import re

from orca import orca_platform

# By the first Orca version that speaks so.
_BY_VERSION = {
    43: {
        # the role words after an object's name
        "roles": {"push button": "push button", "panel": "panel"},
        # Esc or F6 from the web panel: Orca 43 says the focused cell alone
        "names farm on return": False,
    },
    48: {
        # a button's role is "button"; a panel is named without any
        "roles": {"push button": "button", "panel": ""},
        # Orca 48 names the farm (农地，…) before the focused cell
        "names farm on return": True,
    },
}


def _Major(version):
    return int(version.split(".")[0])


def WordsOf(version):
    """What the Orca of `version` (as "48.1") adds: the newest entry not after it."""
    major = _Major(version)
    known = [listed for listed in sorted(_BY_VERSION) if listed <= major]
    return _BY_VERSION[known[-1] if known else min(_BY_VERSION)]


_WORDS = WordsOf(orca_platform.version)
NAMES_FARM_ON_RETURN = _WORDS["names farm on return"]


def Spoken(name, role, words=None):
    """A pattern for an utterance that begins with `name` and then says, as this Orca
    does, that it is a `role` (a role by Orca 43's word for it)."""
    said = (words or _WORDS)["roles"][role]
    return "^" + re.escape(name) + (" " + re.escape(said) if said else "") + "(?: |$)"
