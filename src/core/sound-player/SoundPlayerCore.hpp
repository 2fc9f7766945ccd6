#pragma once

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <atomic>
#include <memory>
#include <mutex>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class SettingsModel;
class SoundPlayerModel;

// One sound player on the UI side: the file to play, and the state and position its player last reported. The
// player and its model are built on the SDK thread, again at each new source and each new ringer device.
class SoundPlayerCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString source READ getSource WRITE setSource NOTIFY sourceChanged)
	Q_PROPERTY(QString baseName READ getBaseName NOTIFY sourceChanged)
	Q_PROPERTY(KestrovaEnums::PlaybackState playbackState READ getPlaybackState WRITE setPlaybackState NOTIFY
	               playbackStateChanged)
	Q_PROPERTY(int duration READ getDuration NOTIFY sourceChanged)
	Q_PROPERTY(int position READ getPosition WRITE setPosition NOTIFY positionChanged)
	// Plays on the ringer's card from the next build.
	Q_PROPERTY(bool isRinger READ isRinger WRITE setIsRinger)
	Q_PROPERTY(QDateTime creationDateTime READ getCreationDateTime NOTIFY sourceChanged)
public:
	static QSharedPointer<SoundPlayerCore> create();
	~SoundPlayerCore() override;

	void setSelf(QSharedPointer<SoundPlayerCore> me);
	// SDK thread.
	void buildInternalPlayer(QSharedPointer<SoundPlayerCore> me);

	QString getSource() const {
		return mSource;
	}
	QString getBaseName() const;
	KestrovaEnums::PlaybackState getPlaybackState() const {
		return mPlaybackState;
	}
	int getDuration() const {
		return mDuration.load();
	}
	int getPosition() const {
		return mPosition;
	}
	bool isRinger() const {
		return mIsRinger.load();
	}
	void setIsRinger(bool ringer) {
		mIsRinger.store(ringer);
	}
	QDateTime getCreationDateTime() const;

	void setSource(const QString &source);
	void setPlaybackState(KestrovaEnums::PlaybackState state);
	void setPosition(int position);
	void setError(const QString &error);
	void handleEof();

	// The model the last build made, null before the first one or when no card plays (any thread).
	std::shared_ptr<SoundPlayerModel> currentModel() const;

signals:
	bool lOpen();
	void lPause();
	bool lPlay();
	bool lRestart();
	// lStop() is the same signal, without force.
	void lStop(bool force = false);
	void lSeek(int offset);
	void lRefreshPosition();
	void paused();
	void playing();
	void stopped();
	void errorChanged(QString error);
	void eofReached();
	void sourceChanged(QString source);
	void playbackStateChanged(KestrovaEnums::PlaybackState playbackState);
	void positionChanged();

private:
	SoundPlayerCore();
	using ModelConnection = SafeConnection<SoundPlayerCore, SoundPlayerModel>;
	// The twelve links of a build, between the core and its new model (SDK thread).
	void wire(QSharedPointer<SoundPlayerCore> me, QSharedPointer<ModelConnection> connection);

	QString mSource;
	KestrovaEnums::PlaybackState mPlaybackState = KestrovaEnums::PlaybackState::StoppedState;
	std::atomic<bool> mIsRinger{false};
	int mPosition = 0;
	std::atomic<int> mDuration{0};
	mutable std::mutex mModelMutex;
	std::shared_ptr<SoundPlayerModel> mModel;
	QSharedPointer<ModelConnection> mModelConnection;
	QSharedPointer<SafeConnection<SoundPlayerCore, CoreModel>> mCoreModelConnection;
	QSharedPointer<SafeConnection<SoundPlayerCore, SettingsModel>> mSettingsConnection;
	DECLARE_ABSTRACT_OBJECT
};
