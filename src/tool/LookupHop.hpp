#pragma once
// The hop of the views' lookups: a request of the UI side runs a computation on the SDK thread, whose result
// becomes the value. Used by the Utils lookup families only.
#include <QVariant>
#include <QWeakPointer>
#include <atomic>
#include <functional>

#include "VariantObject.hpp"
#include "thread/Thread.hpp"

namespace lookup {

inline bool alive(const QWeakPointer<SafeObject> &object) {
	auto strong = object.toStrongRef();
	return strong && !strong->mDeleted.load(std::memory_order_acquire);
}

// Each request of the UI side runs the computation on the SDK thread; its result becomes the value. Once the
// lookup is gone, nothing is computed or set.
inline void computeOnRequest(VariantObject *object, std::function<QVariant()> compute) {
	auto live = [](SafeObject *side) { return !side->mDeleted.load(std::memory_order_acquire); };
	object->getConnection()->relayToModel(&SafeObject::requestValue, [live, compute](SafeObject *sdkSide) {
		if (!live(sdkSide)) return;
		QVariant value = compute();
		if (live(sdkSide)) emit sdkSide->setValue(value);
	});
}

// A handle built on the SDK thread for the value: it belongs to the lookup's UI side, so a value nobody reads is
// freed with its lookup; one the views read outlives it, the engine's once the lookup goes (SafeObject).
template <class Gui>
QVariant handOver(Gui *gui, const QWeakPointer<SafeObject> &uiSide) {
	Thread::postToUi(gui, [gui, uiSide]() {
		auto ui = uiSide.toStrongRef();
		if (ui && alive(uiSide)) gui->setParent(ui.get());
		else gui->deleteLater();
	});
	return QVariant::fromValue(gui);
}

} // namespace lookup
