# What Orca says, read from its debug file, and the keys and clicks that make it speak.
# SPDX-License-Identifier: MIT
"""A small API for a test that plays the game with Orca listening:

    orca = Orca(debug_file, window)
    mark = orca.Mark()
    orca.Keys("space")
    orca.WaitFor(r"当前水渠开口朝", mark)      # the first utterance since `mark` that matches
    orca.Since(mark)                          # every utterance since `mark`
    orca.Transcript()                         # all of them, with the keys sent between

Every wait is bounded; a failed one ends the test with what Orca did say."""

import re
import subprocess
import sys
import time

PATIENCE_SECONDS = 15
# Orca stamps each debug line with the time; an utterance may span lines.
_RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ", re.MULTILINE)
# The text, then Orca's voice name and its settings (a Python dict, a list of one, or None),
# after the text itself in Orca 43, after a space in Orca 48.
_SPEECH = re.compile(
    r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\[?\{.*\}\]?|None)?\s*\Z", re.DOTALL
)
_CONTINUATION = "\n" + " " * 18


def Fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def Ok(message):
    print("ok: " + message)


class Orca:
    def __init__(self, debug_file, window):
        self.debug_file = debug_file
        self.window = window
        self.steps = []  # (utterances heard before it, what was done)

    def Said(self):
        """Every utterance so far, in order."""
        with open(self.debug_file, encoding="utf-8", errors="replace") as log:
            text = log.read()
        said = []
        for record in _RECORD.split(text):
            if not record.startswith("SPEECH OUTPUT: "):
                continue
            match = _SPEECH.match(record.replace(_CONTINUATION, "\n"))
            if match:
                said.append(match.group(1).strip())
        return said

    def Mark(self):
        return len(self.Said())

    def Since(self, mark):
        return self.Said()[mark:]

    def _Note(self, what):
        self.steps.append((self.Mark(), what))

    def Keys(self, *keys):
        """Key presses into the game's window, as xdotool names them."""
        self._Note("keys: " + " ".join(keys))
        subprocess.run(["xdotool", "key", "--window", self.window, "--delay", "80", *keys],
                       check=True)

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
                if found.search(said):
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
