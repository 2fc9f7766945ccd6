#pragma once

// The QML disk cache is off: nothing compiled is read from or written to disk. Called before the first QML
// engine exists (the loader reads these settings once per process).
namespace QmlDiskCache {
void disable();
}
