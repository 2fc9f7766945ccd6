#pragma once

#include <chrono>

class QQuickItem;
class QQuickWindow;

// A window's first frame whole. Its pictures come from providers on other threads, and what a view waits for
// (a list's first rows) from the SDK thread: their answers reach this thread as posted events, which the event
// loop would deliver only after the window's first frame, so that they came one or two frames later.
namespace FirstView {

// Pictures shown by the item and its visible children that are still loading (an Image's or a control's icon
// whose status is Loading).
int loadingPictures(const QQuickItem *item);

// Delivers this thread's posted events, deferred deletions among them, until no picture of the window is loading
// or `limit` has gone by. Window system events stay queued: no frame of the window is drawn in here. Returns the
// pictures still loading. UI thread, from a turn of the event loop (not from inside a view's handler).
int deliverPictures(QQuickWindow *window, std::chrono::milliseconds limit);

} // namespace FirstView
