#!/usr/bin/python3
# Orca 43 started for the tests: no speech server, every utterance in its debug file.
# SPDX-License-Identifier: MIT
"""Usage: orca_launcher.py DEBUG_FILE PREFS_DIR [SETTINGS_JSON]

Runs Debian's Orca as it ships, with two differences: speech is never started
(Orca still writes each utterance to its debug file as a `SPEECH OUTPUT: '…'`
line, and with no speech server it would hang), and the debug file is written
line by line, so the test reads what Orca said while the game runs. Orca's
settings live in PREFS_DIR; SETTINGS_JSON changes some of them from Orca's
defaults (with no braille device, braille on still writes each `BRAILLE LINE`). The `orca` command's own start-up is left out on
purpose: it looks for other Orcas by process name and would refuse to start
beside another test's, or kill it with --replace."""

import json
import sys

from orca import debug, speech

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")  # noqa: SIM115
speech.init = lambda: None

from orca import orca  # noqa: E402  (after the speech is replaced)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], json.loads(sys.argv[3]) if len(sys.argv) > 3 else {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
