// The web engine's own voice: off stderr, or for a developer cleaned, capped lines.
// SPDX-License-Identifier: MIT
#pragma once

/// Whether a developer has turned on the category `pellandor.web.engine`
/// (QT_LOGGING_RULES="pellandor.web.engine.info=true"); the engine's own log
/// is then left on, and QuietEngineVoice() catches it.
bool EngineVoiceWanted();

/// Before the application object. Qt's notes about the engine and the
/// desktop launcher ("Unable to detect a web browser to launch", "Launch
/// failed", "XDG_RUNTIME_DIR not set"), which name whole addresses, go to
/// the category and nowhere else. When the category is on, fd 2 of the game
/// and of the engine's processes, which inherit it, becomes a pipe that a
/// thread reads: the engine's log lines
/// (`[pid:tid:MMDD/HHMMSS.micros:LEVEL:file.cc(N)] …`) and Qt's notes are
/// written as `pellandor.web.engine: …`, one line each without control
/// characters, at most 300 characters and ten a second; every other line
/// passes through as it was.
void QuietEngineVoice();
