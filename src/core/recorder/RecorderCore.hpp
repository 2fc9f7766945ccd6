#pragma once

#include <QObject>
#include <QSharedPointer>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class RecorderModel;

// The UI-thread face of one voice-message recorder. Its SDK recorder and model are made on the SDK thread
// after create() returns; `ready` tells they exist, and the requests do nothing before.
class RecorderCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(KestrovaEnums::RecorderState state READ getState NOTIFY stateChanged)
	Q_PROPERTY(QString file READ getFile NOTIFY fileChanged)
	// As the SDK gives it: milliseconds.
	Q_PROPERTY(int duration READ getDuration NOTIFY durationChanged)
	Q_PROPERTY(int captureVolume READ getCaptureVolume NOTIFY captureVolumeChanged)
public:
	static QSharedPointer<RecorderCore> create();
	explicit RecorderCore(QObject *parent = nullptr);
	~RecorderCore() override;

	void setSelf(QSharedPointer<RecorderCore> me);
	void buildRecorder(QSharedPointer<RecorderCore> me);

	// Empty until the recorder is built; read on the UI thread only after `ready`.
	const std::shared_ptr<RecorderModel> &getModel() const;

	KestrovaEnums::RecorderState getState() const;
	QString getFile() const;
	int getDuration() const;
	float getCaptureVolume() const;

	void setState(KestrovaEnums::RecorderState state);
	void setFile(const QString &file);
	void setDuration(int duration);
	// Compared before truncation, stored truncated toward zero.
	void setCaptureVolume(float volume);

	// What the compose area shows when the SDK could make no recorder.
	static QString noRecorderError();

signals:
	void lStart();
	void lPause();
	void lStop();
	void lRefresh();
	void stateChanged(KestrovaEnums::RecorderState state);
	void fileChanged();
	void durationChanged();
	void captureVolumeChanged();
	void errorChanged(QString error);
	void ready();

private:
	std::shared_ptr<RecorderModel> mModel;
	QString mFile;
	KestrovaEnums::RecorderState mState = KestrovaEnums::RecorderState::Closed;
	int mDuration = 0;
	int mCaptureVolume = 0;
	QSharedPointer<SafeConnection<RecorderCore, RecorderModel>> mModelConnection;
	QSharedPointer<SafeConnection<RecorderCore, CoreModel>> mCoreModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
