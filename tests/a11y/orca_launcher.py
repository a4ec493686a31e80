#!/usr/bin/python3
# Orca started for the tests: no speech server, every utterance in its debug file.
# SPDX-License-Identifier: MIT
"""Usage: orca_launcher.py DEBUG_FILE PREFS_DIR [SETTINGS_JSON]

Runs Debian's Orca as it ships (Orca 43 on Debian 12, 48 on Debian 13), with two
differences: speech is never started (Orca still writes each utterance to its
debug file as a `SPEECH OUTPUT: '…'` line, and with no speech server it would
hang), and the debug file is written line by line, so the test reads what Orca
said while the game runs. Orca's settings live in PREFS_DIR; SETTINGS_JSON
changes some of them from Orca's defaults (with no braille device, braille on
still writes each `BRAILLE LINE`). The `orca` command's own start-up is left out
on purpose: it looks for other Orcas by process name and would refuse to start
beside another test's, or kill it with --replace."""

import importlib
import json
import sys

# In the order the `orca` command imports them: Orca 48's modules import one another in
# a circle that only this order enters cleanly.
for module in ("debug", "messages", "settings", "script_manager", "settings_manager", "speech"):
    importlib.import_module("orca." + module)
from orca import debug, settings_manager, speech  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF  # Orca 43's separate level for events
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")  # noqa: SIM115
speech.init = lambda: None

from orca import orca  # noqa: E402  (after the speech is replaced)


def SettingsManager():
    """Orca 48 names it get_manager(), Orca 43 getManager()."""
    if hasattr(settings_manager, "get_manager"):
        return settings_manager.get_manager()
    return settings_manager.getManager()


manager = SettingsManager()
manager.activate(sys.argv[2], json.loads(sys.argv[3]) if len(sys.argv) > 3 else {})
prefs_dir = manager.get_prefs_dir() if hasattr(manager, "get_prefs_dir") else manager.getPrefsDir()
sys.path.insert(0, prefs_dir)
sys.exit(orca.main())
