// The page and the clipboard: the player's copies stay the player's.
// SPDX-License-Identifier: MIT
#include "clipboard_guard.h"

#include <QWebEnginePage>

#include "frame_script.h"

namespace {

// Runs in the page's own world, before any of its scripts, and cannot be
// undone by them: the replaced method is neither writable nor configurable,
// and the capturing listeners on the window come first and stop the event
// before any listener of the page's sees it. The event itself is not
// cancelled, so the engine's own copy of the selection goes ahead.
constexpr const char* kGuard = R"(
(function () {
  'use strict';
  const refused = ['copy', 'cut', 'paste'];
  const execCommand = Document.prototype.execCommand;
  Object.defineProperty(Document.prototype, 'execCommand', {
    value: function (command) {
      if (refused.includes(String(command).toLowerCase())) return false;
      return execCommand.apply(this, arguments);
    },
    writable: false, configurable: false, enumerable: false
  });
  for (const type of refused)
    window.addEventListener(type, function (event) { event.stopImmediatePropagation(); }, true);
})();
)";

}  // namespace

void GuardTheClipboard(QWebEnginePage& page) {
  RunInEveryFrame(page, QStringLiteral("pellandor-clipboard-guard"), kGuard);
}
