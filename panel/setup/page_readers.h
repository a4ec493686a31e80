// The panel's page read by a screen reader.
// SPDX-License-Identifier: MIT
#pragma once

/// Has the engine build the page's accessibility tree for a screen reader.
void LetReadersReadPages();
