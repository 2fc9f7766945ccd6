#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

#include "AbstractObject.hpp"
#include "SafeObject.hpp"
#include "thread/SafeConnection.hpp"

// A value for QML computed on the SDK thread: the view binds to `value`, which updates when the answer arrives.
class VariantObject : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QVariant value READ getValue NOTIFY valueChanged)
public:
	using Connection = SafeConnection<SafeObject, SafeObject>;

	explicit VariantObject(QString name, QVariant defaultValue = QVariant());
	~VariantObject() override;

	QVariant getValue() const;
	void requestValue();
	void setDefaultValue(const QVariant &value);

	const QString &getName() const {
		return mName;
	}
	// The creator attaches its SDK-thread computation through these.
	const QSharedPointer<SafeObject> &getCoreObject() const {
		return mCoreObject;
	}
	const QSharedPointer<SafeObject> &getModelObject() const {
		return mModelObject;
	}
	const QSharedPointer<Connection> &getConnection() const {
		return mConnection;
	}

signals:
	void valueChanged(QVariant value);

private:
	QString mName;
	QSharedPointer<SafeObject> mCoreObject;
	QSharedPointer<SafeObject> mModelObject;
	QSharedPointer<Connection> mConnection;
	DECLARE_ABSTRACT_OBJECT
};
