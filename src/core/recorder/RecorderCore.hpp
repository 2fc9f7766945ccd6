#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/recorder.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class RecorderModel;

// One sound recorder on the UI side.
class RecorderCore : public QObject, public AbstractObject {
	Q_OBJECT
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<RecorderCore> create(const std::shared_ptr<kestrova::Recorder> &recorder);

	const std::shared_ptr<RecorderModel> &getModel() const {
		return mRecorderModel;
	}

private:
	RecorderCore() = default;
	std::shared_ptr<RecorderModel> mRecorderModel;
	DECLARE_ABSTRACT_OBJECT
};

// The views' handle of one recorder.
class RecorderGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(RecorderCore *core READ getCore CONSTANT)
public:
	explicit RecorderGui(QSharedPointer<RecorderCore> core = nullptr);
	RecorderCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<RecorderCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
