// No device or permission for a page in the panel.
// SPDX-License-Identifier: MIT
#pragma once

class QWebEnginePage;

/// Every permission the page asks for (camera, microphone, location,
/// notifications, …) is refused at once.
void RefusePermissions(QWebEnginePage& page);
