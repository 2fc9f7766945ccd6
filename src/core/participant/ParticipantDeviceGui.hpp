#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ParticipantDeviceCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of a device core; the QML engine owns it, and it keeps its core alive.
class ParticipantDeviceGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ParticipantDeviceCore *core READ getCore CONSTANT FINAL)
public:
	explicit ParticipantDeviceGui(QSharedPointer<ParticipantDeviceCore> core);
	~ParticipantDeviceGui() override;
	ParticipantDeviceCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ParticipantDeviceCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
