/*
 * Queues each removeListener signal to the object's own thread, where the virtual onRemoveListener
 * runs.
 */
#include "Listener.hpp"

ListenerPrivate::ListenerPrivate() : QObject(nullptr) {
	connect(this, &ListenerPrivate::removeListener, this, &ListenerPrivate::onRemoveListener, Qt::QueuedConnection);
}

void ListenerPrivate::onRemoveListener() {
}
