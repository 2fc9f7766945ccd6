#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/conference.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ConferenceModel;
class ParticipantCore;
class ParticipantDeviceCore;
class ParticipantDeviceGui;
class ParticipantGui;

// The conference of a call on the UI side: subject, address, recording, screen sharing, device count, active
// speaker and local participant, kept current from its model. Made on the SDK thread from the conference,
// then moved to the application's thread.
class ConferenceCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/participant/ParticipantGui.hpp")
	Q_MOC_INCLUDE("core/participant/ParticipantDeviceGui.hpp")
	Q_PROPERTY(QString subject READ getSubject WRITE setSubject NOTIFY subjectChanged)
	Q_PROPERTY(QString uri READ getUri WRITE setUri NOTIFY conferenceUriChanged)
	Q_PROPERTY(bool isChatEnabled READ isChatEnabled CONSTANT)
	Q_PROPERTY(bool isRecording READ isRecording WRITE setRecording NOTIFY isRecordingChanged)
	Q_PROPERTY(bool isLocalScreenSharing READ isLocalScreenSharing WRITE setIsLocalScreenSharing NOTIFY
	               isLocalScreenSharingChanged)
	Q_PROPERTY(bool isScreenSharingEnabled READ isScreenSharingEnabled WRITE setIsScreenSharingEnabled NOTIFY
	               isScreenSharingEnabledChanged)
	Q_PROPERTY(int participantDeviceCount READ getParticipantDeviceCount NOTIFY participantDeviceCountChanged)
	Q_PROPERTY(ParticipantDeviceGui *activeSpeakerDevice READ getActiveSpeakerDeviceGui NOTIFY activeSpeakerDeviceChanged)
	// The other party's device that shares its screen, null while none does (or this side does).
	Q_PROPERTY(
	    ParticipantDeviceGui *screenSharingDevice READ getScreenSharingDeviceGui NOTIFY screenSharingDeviceChanged)
	Q_PROPERTY(ParticipantGui *me READ getMeGui CONSTANT)
public:
	// SDK thread; a null conference gives a core that never changes.
	static QSharedPointer<ConferenceCore> create(const std::shared_ptr<kestrova::Conference> &conference);
	~ConferenceCore() override;

	std::shared_ptr<ConferenceModel> getModel() const {
		return mConferenceModel;
	}

	QString getSubject() const {
		return mSubject;
	}
	void setSubject(const QString &subject);
	QString getUri() const {
		return mUri;
	}
	void setUri(const QString &uri);
	bool isChatEnabled() const {
		return mIsChatEnabled;
	}
	bool isRecording() const {
		return mIsRecording;
	}
	void setRecording(bool recording);
	bool isLocalScreenSharing() const {
		return mIsLocalScreenSharing;
	}
	void setIsLocalScreenSharing(bool sharing);
	bool isScreenSharingEnabled() const {
		return mIsScreenSharingEnabled;
	}
	void setIsScreenSharingEnabled(bool enabled);
	int getParticipantDeviceCount() const {
		return mParticipantDeviceCount;
	}
	void setParticipantDeviceCount(int count);
	QSharedPointer<ParticipantDeviceCore> getActiveSpeakerDevice() const {
		return mActiveSpeakerDevice;
	}
	// Nothing when it is the device core held already.
	void setActiveSpeakerDevice(const QSharedPointer<ParticipantDeviceCore> &device);
	QSharedPointer<ParticipantCore> getMe() const {
		return mMe;
	}
	// New handles on every read, owned by the QML engine; no speaker: null; no local participant: an empty core.
	ParticipantDeviceGui *getActiveSpeakerDeviceGui() const;
	ParticipantDeviceGui *getScreenSharingDeviceGui() const;
	QSharedPointer<ParticipantDeviceCore> getScreenSharingDevice() const {
		return mScreenSharingDevice;
	}
	void setScreenSharingDevice(const QSharedPointer<ParticipantDeviceCore> &device);
	ParticipantGui *getMeGui() const;

signals:
	void subjectChanged();
	void conferenceUriChanged();
	void isRecordingChanged();
	void isLocalScreenSharingChanged();
	void isScreenSharingEnabledChanged();
	void participantDeviceCountChanged();
	void activeSpeakerDeviceChanged();
	void screenSharingDeviceChanged();
	void lToggleScreenSharing();

private:
	explicit ConferenceCore(const std::shared_ptr<kestrova::Conference> &conference);
	void setSelf(QSharedPointer<ConferenceCore> me);
	// A report of the SDK: the speaker is replaced (and signalled) even when it is the same device again.
	void replaceActiveSpeakerDevice(const QSharedPointer<ParticipantDeviceCore> &device);

	QSharedPointer<SafeConnection<ConferenceCore, ConferenceModel>> mConnection;
	std::shared_ptr<ConferenceModel> mConferenceModel;
	QSharedPointer<ParticipantDeviceCore> mActiveSpeakerDevice;
	QSharedPointer<ParticipantDeviceCore> mScreenSharingDevice;
	QSharedPointer<ParticipantCore> mMe;
	int mParticipantDeviceCount = 0;
	bool mIsRecording = false;
	bool mIsLocalScreenSharing = false;
	bool mIsScreenSharingEnabled = false;
	bool mIsChatEnabled = false;
	QString mSubject;
	QString mUri;
	DECLARE_ABSTRACT_OBJECT
};
