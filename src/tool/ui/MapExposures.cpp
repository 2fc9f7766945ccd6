#include "MapExposures.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

#if !defined(Q_OS_WIN)
#include <xcb/xcb.h>
#endif

MapExposures *MapExposures::watch(QQuickWindow *window) {
#if !defined(Q_OS_WIN)
	if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
	auto watch = new MapExposures(quint32(window->winId()), window);
	QCoreApplication::instance()->installNativeEventFilter(watch);
	// The render thread swaps: the watch stops there at once, and goes on this thread. Once each, so that no
	// later frame reaches the watch on its way out.
	QObject::connect(
	    window, &QQuickWindow::frameSwapped, watch, [watch]() { watch->firstFrameSwapped(); },
	    Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
	QObject::connect(window, &QQuickWindow::frameSwapped, watch, &QObject::deleteLater,
	                 Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
	return watch;
#else
	Q_UNUSED(window)
	return nullptr;
#endif
}

MapExposures::MapExposures(quint32 window, QObject *parent) : QObject(parent), mWindow(window) {
}

void MapExposures::firstFrameSwapped() {
	mSwapped.store(true, std::memory_order_relaxed);
}

bool MapExposures::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
#if !defined(Q_OS_WIN)
	if (eventType != "xcb_generic_event_t" || !message || mSwapped.load(std::memory_order_relaxed)) return false;
	const auto event = static_cast<const xcb_generic_event_t *>(message);
	switch (event->response_type & 0x7f) {
	case XCB_MAP_NOTIFY:
		if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == mWindow) {
			mMapped = true;
			mMapSequence = event->sequence;
		}
		return false;
	case XCB_UNMAP_NOTIFY:
		if (reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window == mWindow) mMapped = false;
		return false;
	case XCB_EXPOSE:
		// Sent with the MapNotify: the server had not yet seen any drawing of the window that followed it.
		return mMapped && reinterpret_cast<const xcb_expose_event_t *>(event)->window == mWindow &&
		       event->sequence == mMapSequence;
	default:
		return false;
	}
#else
	Q_UNUSED(eventType)
	Q_UNUSED(message)
	return false;
#endif
}
