#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QTimer>
#include <kestrova/recorder.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class RecorderModel;

// One sound recorder on the UI side: its state and duration as the SDK thread last told them.
class RecorderCore : public QObject, public AbstractObject {
	Q_OBJECT
	// kestrova::Recorder::State: Closed 0, Paused 1, Running 2.
	Q_PROPERTY(int state READ getState NOTIFY stateChanged)
	// Milliseconds recorded, refreshed while running.
	Q_PROPERTY(int duration READ getDuration NOTIFY durationChanged)
	// A file is open and lStart may start it.
	Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
	Q_PROPERTY(QString file READ getFile NOTIFY readyChanged)
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<RecorderCore> create(const std::shared_ptr<kestrova::Recorder> &recorder);
	// UI thread: a new recorder into a file of its own, ready once the SDK thread has opened it.
	static QSharedPointer<RecorderCore> createNew();
	~RecorderCore() override;

	const std::shared_ptr<RecorderModel> &getModel() const {
		return mRecorderModel;
	}
	int getState() const {
		return mState;
	}
	int getDuration() const {
		return mDuration;
	}
	bool isReady() const {
		return mReady;
	}
	QString getFile() const {
		return mFile;
	}

	static constexpr int DurationRefreshMs = 100;

signals:
	void lStart();
	// Closes the recording: its file is written and the state becomes Closed.
	void lStop();
	void stateChanged();
	void durationChanged();
	void readyChanged();

private:
	RecorderCore() = default;
	void attach(QSharedPointer<RecorderCore> me, const std::shared_ptr<RecorderModel> &model, const QString &file);
	void setStatus(int state, int duration);

	std::shared_ptr<RecorderModel> mRecorderModel;
	QSharedPointer<SafeConnection<RecorderCore, RecorderModel>> mConnection;
	QTimer mDurationTimer{this};
	int mState = int(kestrova::Recorder::State::Closed);
	int mDuration = 0;
	bool mReady = false;
	QString mFile;
	DECLARE_ABSTRACT_OBJECT
};
