#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/participant_device.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class ParticipantDeviceModel;

// One device of a conference participant, for the views: its names and addresses, and its speaking, muted,
// paused, video and joining state kept current from its model. Made on the SDK thread by create().
class ParticipantDeviceCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString displayName READ getDisplayName CONSTANT)
	Q_PROPERTY(QString name READ getName CONSTANT)
	Q_PROPERTY(QString address READ getAddress CONSTANT)
	Q_PROPERTY(QString uniqueAddress READ getUniqueAddress CONSTANT)
	Q_PROPERTY(int securityLevel READ getSecurityLevel NOTIFY securityLevelChanged)
	Q_PROPERTY(qint64 timeOfJoining READ getTimeOfJoining CONSTANT)
	Q_PROPERTY(bool videoEnabled READ isVideoEnabled NOTIFY videoEnabledChanged)
	Q_PROPERTY(bool isMe READ isMe CONSTANT)
	Q_PROPERTY(bool isLocal READ isLocal WRITE setIsLocal NOTIFY isLocalChanged)
	Q_PROPERTY(bool isPaused READ getPaused WRITE setPaused NOTIFY isPausedChanged)
	Q_PROPERTY(bool isSpeaking READ getIsSpeaking WRITE setIsSpeaking NOTIFY isSpeakingChanged)
	Q_PROPERTY(bool isMuted READ getIsMuted NOTIFY isMutedChanged)
	Q_PROPERTY(KestrovaEnums::ParticipantDeviceState state READ getState WRITE setState NOTIFY stateChanged)
public:
	// SDK thread; the core is moved to the application's thread.
	static QSharedPointer<ParticipantDeviceCore>
	create(const std::shared_ptr<kestrova::ParticipantDevice> &device, bool isMe = false, QObject *parent = nullptr);
	ParticipantDeviceCore(const std::shared_ptr<kestrova::ParticipantDevice> &device, bool isMe, QObject *parent);
	~ParticipantDeviceCore() override;

	// Null without a device; used on the SDK thread only.
	std::shared_ptr<ParticipantDeviceModel> getModel() const {
		return mModel;
	}

	QString getName() const {
		return mName;
	}
	QString getDisplayName() const {
		return mDisplayName;
	}
	QString getAddress() const {
		return mAddress;
	}
	QString getUniqueAddress() const {
		return mUniqueAddress;
	}
	int getSecurityLevel() const {
		return mSecurityLevel;
	}
	qint64 getTimeOfJoining() const {
		return mTimeOfJoining;
	}
	bool isVideoEnabled() const {
		return mVideoEnabled;
	}
	bool isMe() const {
		return mIsMe;
	}
	bool isLocal() const {
		return mIsLocal;
	}
	bool getPaused() const {
		return mIsPaused;
	}
	bool getIsSpeaking() const {
		return mIsSpeaking;
	}
	bool getIsMuted() const {
		return mIsMuted;
	}
	KestrovaEnums::ParticipantDeviceState getState() const {
		return mState;
	}

	// UI thread.
	void setIsLocal(bool local);
	void setPaused(bool paused);
	void setIsSpeaking(bool speaking);
	void setIsMuted(bool muted);
	void setState(KestrovaEnums::ParticipantDeviceState state);
	void setIsVideoEnabled(bool enabled);
	// Present clears the pause, OnHold sets it, other states keep it; then the state is stored.
	virtual void onStateChanged(KestrovaEnums::ParticipantDeviceState state);

signals:
	void securityLevelChanged();
	void videoEnabledChanged();
	void isPausedChanged();
	void isSpeakingChanged();
	void isMutedChanged();
	void isLocalChanged();
	void stateChanged();

private:
	void setSelf(const QSharedPointer<ParticipantDeviceCore> &me);

	QString mName;
	QString mDisplayName;
	QString mUniqueAddress;
	QString mAddress;
	bool mIsMe = false;
	bool mIsLocal = false;
	bool mVideoEnabled = false;
	bool mIsMuted = false;
	bool mIsPaused = false;
	bool mIsSpeaking = false;
	KestrovaEnums::ParticipantDeviceState mState = KestrovaEnums::ParticipantDeviceState::Joining;
	int mSecurityLevel = 0;
	qint64 mTimeOfJoining = 0;
	std::shared_ptr<ParticipantDeviceModel> mModel;
	QSharedPointer<SafeConnection<ParticipantDeviceCore, ParticipantDeviceModel>> mConnection;
	DECLARE_ABSTRACT_OBJECT
};
