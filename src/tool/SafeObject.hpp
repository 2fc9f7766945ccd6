#pragma once

#include <QObject>
#include <QVariant>
#include <atomic>

#include "AbstractObject.hpp"

// One thread's holder of a VariantObject's value.
class SafeObject : public QObject, public AbstractObject {
	Q_OBJECT
public:
	SafeObject();
	explicit SafeObject(QVariant defaultValue);
	~SafeObject() override;

	QVariant getValue() const;
	void onSetValue(const QVariant &value);
	void setDefaultValue(const QVariant &value);

	// Set once by the owning VariantObject's destructor; handlers on either thread then do nothing.
	std::atomic<bool> mDeleted{false};

signals:
	void requestValue();
	void setValue(QVariant value);
	void valueChanged(QVariant value);

private:
	QVariant mValue;
	DECLARE_ABSTRACT_OBJECT
};
