#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <kestrova/recorder.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One voice-message recorder on the SDK thread. It keeps no copy of the recorder's values: each answer is read
// from it, and its signals follow its own calls to it.
class RecorderModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit RecorderModel(std::shared_ptr<kestrova::Recorder> recorder, QObject *parent = nullptr);
	~RecorderModel() override;

	std::shared_ptr<kestrova::Recorder> getRecorder() const {
		return mRecorder;
	}
	kestrova::Recorder::State getState() const;
	QString getFile() const;
	int getDuration() const;
	float getCaptureVolume() const;

	// Always a new file, also after a pause: there is no resume.
	void start();
	void pause();
	void stop();
	// The last recording was made into a message, which holds its file from now on.
	void markHandedOver() {
		mHandedOver = true;
	}
	// The recorder is closed; a recording no message took is deleted (a voice message cancelled).
	void discard();

	// The start time a recording's name holds; invalid for any other name.
	static QDateTime getDateFromFileName(const QString &name);
	// Where the names take their time: the local clock, or a fixed one for the tests (null: the clock again).
	static void setNameClock(std::function<QDateTime()> clock);

signals:
	void stateChanged();
	void fileChanged();
	void errorChanged(QString error);

private:
	std::shared_ptr<kestrova::Recorder> mRecorder;
	bool mHandedOver = false;
	DECLARE_ABSTRACT_OBJECT
};
