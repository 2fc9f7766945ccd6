#include "SafeObject.hpp"

DEFINE_ABSTRACT_OBJECT(SafeObject)

SafeObject::SafeObject() = default;

SafeObject::SafeObject(QVariant defaultValue) : mValue(std::move(defaultValue)) {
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
