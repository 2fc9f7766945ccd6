#pragma once

#include <QObject>
#include <QSharedPointer>

#include "RecorderCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one voice-message recorder: declaring one makes a new recorder, ready once `ready` came.
class RecorderGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(RecorderCore *core READ getCore CONSTANT FINAL)
public:
	explicit RecorderGui(QObject *parent = nullptr);
	~RecorderGui() override;
	RecorderCore *getCore() const {
		return mCore.get();
	}

signals:
	void errorChanged(QString error);
	void ready();
	void stateChanged(KestrovaEnums::RecorderState state);

private:
	QSharedPointer<RecorderCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
