// The page keeps nothing: cookies and every storage API a site could fill are refused.
// SPDX-License-Identifier: MIT
#pragma once

class QWebEngineProfile;

/// Refuses cookies, and with them everything the engine counts as a site's
/// data: local and session storage, IndexedDB, the Cache API, service workers
/// and the file system APIs, which throw or fail as in a browser that blocks
/// site data. The panel shows one page and keeps nothing between runs, so it
/// has no use for any of them, and an off-the-record profile would hold them
/// in the game's own memory. Qt 6.4 does not apply this to Web Workers: a
/// worker still opens IndexedDB and the Cache API.
void RefuseSiteStorage(QWebEngineProfile& profile);
