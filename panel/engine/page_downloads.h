// No download for a page in the panel.
// SPDX-License-Identifier: MIT
#pragma once

class QObject;
class QWebEngineProfile;

/// The profile belongs to the panel alone, so every download it is asked for
/// comes from a page in the panel: none is wanted, and each is cancelled
/// while `owner` lives.
void RefuseDownloads(QWebEngineProfile& profile, const QObject& owner);
