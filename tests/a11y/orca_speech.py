# What Orca says, read from its debug file, and the keys and clicks that make it speak.
# SPDX-License-Identifier: MIT
"""A small API for a test that plays the game with Orca listening:

    orca = Orca(debug_file, window)
    mark = orca.Mark()
    orca.Keys("space")
    orca.WaitFor(r"当前：", mark)              # the first utterance since `mark` that matches
    orca.SaidAfter(["Tab"], r"网页")           # keys, and all Orca said until it fell quiet
    orca.ReviewWindow(r"9行")                  # flat review's reading of the whole window
    orca.Since(mark)                          # every utterance since `mark`
    orca.Transcript()                         # all of them, with the keys sent between
    orca.Brailled()                           # every braille line Orca wrote, in order

Every wait is bounded; a failed one ends the test with what Orca did say."""

import codecs
import re
import subprocess
import sys
import time

from orca_words import Spoken

PATIENCE_SECONDS = 15
# Orca stamps each debug line with the time; an utterance may span lines.
_RECORD = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d{6}) - ", re.MULTILINE)
_BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'\s*\Z", re.DOTALL)
# The text, then Orca's voice name and its settings (a Python dict, a list of one, or None).
# The settings follow the text itself in Orca 43, after a space in Orca 48.
_SPEECH = re.compile(
    r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\[?\{.*\}\]?|None)?\s*\Z", re.DOTALL
)
_CONTINUATION = "\n" + " " * 18


def _Parse(stamp, record):
    """The utterance or braille line in one debug record, as a list of none or one."""
    when = int(stamp.group(1)) * 3600 + int(stamp.group(2)) * 60 + float(stamp.group(3))
    record = record.replace(_CONTINUATION, "\n")
    if record.startswith("SPEECH OUTPUT: "):
        match = _SPEECH.match(record)
        if match:
            return [(when, "speech", match.group(1).strip())]
    elif record.startswith("BRAILLE LINE:  "):
        match = _BRAILLE.match(record)
        if match:
            return [(when, "braille", match.group(1).strip())]
    return []


def Fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def Ok(message):
    print("ok: " + message)


def Words(said):
    """An utterance without the full stop Orca ends it with."""
    return said[:-1] if said.endswith(".") else said


failures = []


def Check(what, held, heard="", detail="Orca said"):
    """Reports one check: when it did not hold, what was `heard` after `detail`. The run
    fails at its end (EndIfFailed) if any did not hold."""
    if held:
        Ok(what)
    else:
        failure = f"{what}: {detail} {heard}" if detail else f"{what}: {heard}"
        failures.append(failure)
        print(f"NOT SO: {failure}")


def EndIfFailed(summary):
    """Ends the run failed, with `summary` and each failed check, if any check did not hold."""
    if failures:
        print(f"FAILED: {len(failures)} {summary}", file=sys.stderr)
        for failure in failures:
            print("  " + failure, file=sys.stderr)
        sys.exit(1)


def Finish(orca):
    """Prints Orca's whole transcript, and ends the run failed if a check did not hold."""
    print("Orca's transcript:")
    print(orca.Transcript())
    EndIfFailed("of Orca's utterances were not as they must be:")


class Orca:
    def __init__(self, debug_file, window):
        self.debug_file = debug_file
        self.window = window
        self.steps = []  # (utterances heard before it, what was done)
        self._records, self._offset, self._tail = [], 0, ""
        self._decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")

    def Records(self):
        """Every utterance and braille line so far, in order, as (seconds since midnight
        by Orca's clock, "speech" or "braille", text). The file is read on from where the
        last call stopped; only its last record, which Orca may still be writing, is read
        again."""
        with open(self.debug_file, "rb") as log:
            log.seek(self._offset)
            data = log.read()
        self._offset += len(data)
        self._tail += self._decoder.decode(data)
        stamps = list(_RECORD.finditer(self._tail))
        for stamp, following in zip(stamps, stamps[1:]):
            self._records.extend(_Parse(stamp, self._tail[stamp.end():following.start()]))
        if stamps:
            self._tail = self._tail[stamps[-1].start():]
            last = _RECORD.match(self._tail)
            return self._records + _Parse(last, self._tail[last.end():])
        return list(self._records)

    def Said(self):
        """Every utterance so far, in order."""
        return [text for _, kind, text in self.Records() if kind == "speech"]

    def Brailled(self):
        """Every braille line so far, in order."""
        return [text for _, kind, text in self.Records() if kind == "braille"]

    def Mark(self):
        return len(self.Said())

    def Since(self, mark):
        return self.Said()[mark:]

    def _Note(self, what):
        self.steps.append((self.Mark(), what))

    def Keys(self, *keys, to_window=True):
        """Key presses into the game's window, as xdotool names them; with `to_window`
        false, through the keyboard itself, as a lock key must be pressed to lock."""
        self._Note("keys: " + " ".join(keys))
        window = ["--window", self.window] if to_window else []
        subprocess.run(["xdotool", "key", *window, "--delay", "80", *keys], check=True)

    def Click(self, x, y):
        """A click at a point of the screen."""
        self._Note(f"click at {x},{y}")
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)

    def WaitFor(self, pattern, mark, seconds=PATIENCE_SECONDS):
        """The first utterance since `mark` that `pattern` finds, waiting up to `seconds`."""
        found = re.compile(pattern)
        deadline = time.monotonic() + seconds
        while True:
            for said in self.Since(mark):
                if found.search(Words(said)):
                    return said
            if time.monotonic() >= deadline:
                Fail(f"Orca never said anything like {pattern!r}; it said {self.Since(mark)}")
            time.sleep(0.05)

    def Quiet(self, mark, seconds=1.0, most=PATIENCE_SECONDS):
        """Waits until Orca has said nothing new for `seconds` (at most `most` in all), and
        returns what it said since `mark`."""
        deadline = time.monotonic() + most
        heard, since = self.Mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.Mark()
            if now != heard:
                heard, since = now, time.monotonic()
            elif time.monotonic() - since >= seconds:
                break
        return self.Since(mark)

    def SaidAfter(self, keys, until, seconds=10):
        """Sends `keys`, waits for an utterance `until` finds and for Orca to fall quiet, and
        returns what it said. Orca speaks within a few hundred milliseconds of a key."""
        mark = self.Mark()
        self.Keys(*keys)
        self.WaitFor(until, mark, seconds)
        return self.Quiet(mark, 1.5, seconds)

    def ReviewWindow(self, until):
        """Flat review's say-all (keypad plus twice) up to a line `until` finds, and flat
        review left again. Orca builds its review of the whole window first, which on a
        loaded machine takes a few seconds."""
        said = self.SaidAfter(["KP_Add", "KP_Add"], until, 40)
        self.SaidAfter(["KP_Subtract"], r"Leaving flat review")
        return said

    def StartOnTheFarm(self):
        """The window takes the focus (开始 has the keys), and Start: the farm takes them."""
        mark = self.Mark()
        self.steps.append((mark, "the window takes the focus"))
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        self.WaitFor(Spoken("开始", "push button"), mark)
        mark = self.Mark()
        self.Keys("space")
        self.WaitFor(r"当前：", mark)
        self.Quiet(mark, 1.0)

    def Transcript(self):
        """What was done and what Orca said after it, step by step."""
        said = self.Said()
        lines, shown = [], 0
        for mark, what in self.steps:
            lines += [f"    orca: {s}" for s in said[shown:mark]]
            lines.append(f"  {what}")
            shown = max(shown, mark)
        lines += [f"    orca: {s}" for s in said[shown:]]
        return "\n".join(lines)
