#pragma once

#include <QObject>
#include <QSharedPointer>

#include "ParticipantCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of a participant core; the QML engine owns it, and it keeps its core alive.
class ParticipantGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ParticipantCore *core READ getCore CONSTANT FINAL)
public:
	explicit ParticipantGui(QObject *parent = nullptr);
	explicit ParticipantGui(QSharedPointer<ParticipantCore> core);
	~ParticipantGui() override;
	ParticipantCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ParticipantCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
