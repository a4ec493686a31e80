#!/usr/bin/env python3
# Orca's own words around the game's, as Orca 43 and Orca 48 speak them.
# SPDX-License-Identifier: MIT
"""Usage: orca_words_test.py"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_speech import Words  # noqa: E402
from orca_words import Spoken, WordsOf  # noqa: E402

# Utterances each Orca spoke in the game (from their debug files), what they name and
# the role, by Orca 43's word for it.
HEARD = [
    ("43.1", "开始 push button.", "开始", "push button"),
    ("43.1", "网页 panel.", "网页", "panel"),
    ("48.1", "开始 button.", "开始", "push button"),
    ("48.1", "网页 作者网站的网页，游戏不与它交换数据", "网页", "panel"),
]


class OrcaWords(unittest.TestCase):
    def test_each_orca_is_heard_naming_the_object_and_its_role(self):
        for version, said, name, role in HEARD:
            with self.subTest(f"Orca {version}: {said}"):
                self.assertRegex(Words(said), Spoken(name, role, WordsOf(version)))

    def test_a_role_word_is_not_taken_from_another_orcas_utterance(self):
        for version, said, name, role in HEARD:
            for other in {v for v, *_ in HEARD} - {version}:
                if WordsOf(other)["roles"][role]:
                    with self.subTest(f"Orca {other} hearing Orca {version}: {said}"):
                        self.assertNotRegex(Words(said), Spoken(name, role, WordsOf(other)))

    def test_the_name_must_come_first_and_whole(self):
        for said in ("按开始 button", "开始游戏 button", "重设农地 button"):
            with self.subTest(said):
                self.assertIsNone(re.search(Spoken("开始", "push button", WordsOf("48.1")), said))

    def test_a_newer_orca_speaks_as_the_newest_listed_and_an_older_as_the_oldest(self):
        self.assertIs(WordsOf("51.0"), WordsOf("48.1"))
        self.assertIs(WordsOf("49.2"), WordsOf("48.0"))
        self.assertIs(WordsOf("42.0"), WordsOf("43.1"))
        self.assertIsNot(WordsOf("43.1"), WordsOf("48.1"))
        self.assertFalse(WordsOf("43.1")["names farm on return"])
        self.assertTrue(WordsOf("48.1")["names farm on return"])


if __name__ == "__main__":
    unittest.main()
