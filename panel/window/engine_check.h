// What the web engine needs on the disk before it may be started.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/// The first part of the engine's install that is missing — its helper
/// program, its resources or its locales, where Qt (or the variables the
/// engine reads, QTWEBENGINEPROCESS_PATH, QTWEBENGINE_RESOURCES_PATH and
/// QTWEBENGINE_LOCALES_PATH) says they are — or of the system, a writable
/// /dev/shm, named with its path; empty when all are there. Without any of
/// them the engine would end the whole process.
QString MissingEnginePart();

/// Whether a file can be made (and is removed again at once) in `folder`.
bool CanWriteIn(const QString& folder);
