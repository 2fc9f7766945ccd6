#include "SafeObject.hpp"

#include <QJSEngine>

DEFINE_ABSTRACT_OBJECT(SafeObject)

SafeObject::SafeObject() = default;

SafeObject::SafeObject(QVariant defaultValue) : mValue(std::move(defaultValue)) {
}

// A handle of the value that the views took (the engine made it a wrapper) outlives the lookup: a page keeps the
// conversation a lookup found after the form that asked is gone. The engine frees it once nothing holds it; a
// handle nobody read goes with the lookup.
SafeObject::~SafeObject() {
	for (QObject *child : children()) {
		if (!qjsEngine(child)) continue;
		child->setParent(nullptr);
		QJSEngine::setObjectOwnership(child, QJSEngine::JavaScriptOwnership);
	}
}

QVariant SafeObject::getValue() const {
	return mValue;
}

void SafeObject::onSetValue(const QVariant &value) {
	if (value == mValue) return;
	mValue = value;
	emit valueChanged(value);
}

void SafeObject::setDefaultValue(const QVariant &value) {
	mValue = value;
}
