#pragma once
// The hop of the views' lookups: a request of the UI side runs a computation on the SDK thread, whose result
// becomes the value. Used by the Utils lookup families only.
#include <QMetaObject>
#include <QVariant>
#include <QWeakPointer>
#include <atomic>
#include <functional>

#include "VariantObject.hpp"
#include "thread/Tsan.hpp"

namespace lookup {

inline bool alive(const QWeakPointer<SafeObject> &object) {
	auto strong = object.toStrongRef();
	return strong && !strong->mDeleted.load(std::memory_order_acquire);
}

// Each request of the UI side runs the computation on the SDK thread; its result becomes the value. The
// handlers hold the ends weakly: once the lookup is gone they do nothing.
inline void computeOnRequest(VariantObject *object, std::function<QVariant()> compute) {
	QWeakPointer<VariantObject::Connection> connection = object->getConnection().toWeakRef();
	QWeakPointer<SafeObject> sdkSide = object->getModelObject().toWeakRef();
	object->getConnection()->listenToCore(&SafeObject::requestValue, [connection, sdkSide, compute]() {
		if (auto c = connection.toStrongRef())
			c->postToModel([sdkSide, compute]() {
				QVariant value = compute();
				if (auto s = sdkSide.toStrongRef(); s && alive(sdkSide)) emit s->setValue(value);
			});
	});
}

// A handle built on the SDK thread for the value: it belongs to the lookup's UI side until the QML engine
// takes it, so a value nobody reads is freed with its lookup.
template <class Gui>
QVariant handOver(Gui *gui, const QWeakPointer<SafeObject> &uiSide) {
	QMetaObject::invokeMethod(
	    gui, Handover([gui, uiSide]() {
		    auto ui = uiSide.toStrongRef();
		    if (ui && alive(uiSide)) gui->setParent(ui.get());
		    else gui->deleteLater();
	    }),
	    Qt::QueuedConnection);
	return QVariant::fromValue(gui);
}

} // namespace lookup
