#pragma once

// The QML disk cache is off: nothing compiled is read from or written to disk. Called before the first QML
// engine exists (the loader reads these settings once per process).
namespace QmlDiskCache {
void disable();
// The folders Qt keeps the compiled shaders of the views in are the user's alone (0700), also those an older
// version left open; made so before the first window, which would make them with the default rights.
void keepFoldersPrivate();
} // namespace QmlDiskCache
