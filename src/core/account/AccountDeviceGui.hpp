#pragma once

#include <QObject>
#include <QSharedPointer>

#include "AccountDeviceCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one device.
class AccountDeviceGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(AccountDeviceCore *core READ getCore CONSTANT FINAL)
public:
	explicit AccountDeviceGui(QSharedPointer<AccountDeviceCore> core);
	~AccountDeviceGui() override;
	AccountDeviceCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<AccountDeviceCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
