#pragma once

#include <QMetaObject>
#include <QObject>

#include "Tsan.hpp"

// The deleter of every shared QObject: deletes it later, on its own thread, whichever thread lets go last.
inline void deleteLater(QObject *object) {
#ifdef KV_TSAN
	// ThreadSanitizer cannot see Qt's deferred-deletion hand-over: publish the object and let its own thread
	// take it over before it asks for the deletion itself.
	KV_TSAN_RELEASE(object);
	QMetaObject::invokeMethod(
	    object,
	    Handover([object]() {
		    KV_TSAN_ACQUIRE(object);
		    object->deleteLater();
	    }),
	    Qt::QueuedConnection);
#else
	object->deleteLater();
#endif
}
