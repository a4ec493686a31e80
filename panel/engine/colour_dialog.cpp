// A colour input in the panel's page opens no dialog.
// SPDX-License-Identifier: MIT
#include "colour_dialog.h"

#include "frame_script.h"

namespace {

constexpr const char* kNoColourDialog = R"(
(function () {
  'use strict';
  function isColour(element) {
    return element instanceof HTMLInputElement && String(element.type).toLowerCase() === 'color';
  }
  window.addEventListener('click', function (event) {
    if (isColour(event.target)) event.preventDefault();
  }, true);
  const showPicker = HTMLInputElement.prototype.showPicker;
  if (showPicker) {
    Object.defineProperty(HTMLInputElement.prototype, 'showPicker', {
      value: function () { if (!isColour(this)) return showPicker.apply(this, arguments); },
      writable: false, configurable: false, enumerable: true
    });
  }
})();
)";

}  // namespace

void RefuseTheColourDialog(QWebEnginePage& page) {
  RunInEveryFrame(page, QStringLiteral("pellandor-no-colour-dialog"), kNoColourDialog);
}
