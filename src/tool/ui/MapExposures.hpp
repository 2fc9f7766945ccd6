#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <atomic>

class QQuickWindow;

// Under X, Qt exposes a window in full when the server reports it mapped, then again for the Expose events that
// the map itself brings, and Qt Quick draws a whole frame for each expose. Until the window's first frame has
// gone out, the Expose events of its map (those the server sent with its MapNotify, with the same sequence
// number) are dropped: the first frame, which the MapNotify asked for, draws all that they report.
class MapExposures : public QObject, public QAbstractNativeEventFilter {
public:
	// Watches the window's map until its first frame has been swapped, under xcb only (nothing elsewhere). The
	// watch is the window's child: it goes with it, or on the UI thread's next turn after that frame.
	static MapExposures *watch(QQuickWindow *window);

	MapExposures(quint32 window, QObject *parent = nullptr);
	bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
	// From any thread (the render thread's frameSwapped): from now on every event passes.
	void firstFrameSwapped();

private:
	const quint32 mWindow;
	bool mMapped = false;
	quint16 mMapSequence = 0;
	std::atomic<bool> mSwapped{false};
};
