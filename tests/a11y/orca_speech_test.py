#!/usr/bin/env python3
# What the Orca test reads as said, from the debug files of Orca 43 and Orca 48.
# SPDX-License-Identifier: MIT
"""Usage: orca_speech_test.py"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Orca  # noqa: E402

STAMP = "19:40:01.123456 - "
# Each Orca's way of writing an utterance, and the words the test must read from it.
RECORDS = [
    ("Orca 43, voice and settings", "SPEECH OUTPUT: '开始 push button' voice=system[{'rate': 50}]",
     "开始 push button"),
    ("Orca 43, no settings", "SPEECH OUTPUT: '得分：6'", "得分：6"),
    ("Orca 48, settings after a space", "SPEECH OUTPUT: '开始 button.' {'family': {'name': 'x'}}",
     "开始 button."),
    ("Orca 48, no voice", "SPEECH OUTPUT: '网页' None", "网页"),
    ("an utterance over two lines",
     "SPEECH OUTPUT: '第1列第1行\n" + " " * 18 + "可以铺水渠' {'rate': 50}",
     "第1列第1行\n可以铺水渠"),
    ("a quote inside", "SPEECH OUTPUT: 'Pellandor's page' {'rate': 50}", "Pellandor's page"),
]
# Lines of the debug file that are not speech.
NOISE = [
    "ORCA: Starting Atspi main event loop",
    "ORCA: Starting ATSPI registry.",
    "BRAILLE LINE:  'pellandor application Pellandor frame'",
    "SPEECH: Initializing",
]


class Speech(unittest.TestCase):
    def Said(self, lines):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".out") as debug:
            debug.write("".join(STAMP + line + "\n" for line in lines))
            debug.flush()
            return Orca(debug.name, "0").Said()

    def test_each_utterance_is_read_alone(self):
        for what, record, words in RECORDS:
            with self.subTest(what):
                self.assertEqual(self.Said([record]), [words])

    def test_utterances_keep_their_order_among_other_lines(self):
        lines = [line for pair in zip(NOISE, (r for _, r, _ in RECORDS)) for line in pair]
        self.assertEqual(self.Said(lines), [w for _, _, w in RECORDS[: len(NOISE)]])


if __name__ == "__main__":
    unittest.main()
