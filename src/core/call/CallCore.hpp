#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <kestrova/call.hh>
#include <kestrova/magic_search.hh>
#include <list>
#include <memory>

#include "CallStatsTypes.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallModel;
class ConferenceCore;
class ConferenceGui;
class MagicSearchModel;
class VideoSourceDescriptorCore;
class VideoSourceDescriptorGui;

// One live call on the UI side: the state the views show, copied from the SDK call in one pass when the core is
// made (on the SDK thread) and kept current from its model's signals; the views' requests go to the model as
// l-signals. A property whose value the SDK decides is written by its request and changes when the model
// reports back.
class CallCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/conference/ConferenceGui.hpp")
	Q_MOC_INCLUDE("core/video-source/VideoSourceDescriptorGui.hpp")
	Q_PROPERTY(KestrovaEnums::CallStatus status READ getStatus NOTIFY statusChanged)
	Q_PROPERTY(KestrovaEnums::CallDir dir READ getDir NOTIFY dirChanged)
	Q_PROPERTY(KestrovaEnums::CallState state READ getState NOTIFY stateChanged)
	Q_PROPERTY(QString lastErrorMessage READ getLastErrorMessage NOTIFY lastErrorMessageChanged)
	Q_PROPERTY(int duration READ getDuration NOTIFY durationChanged)
	Q_PROPERTY(int quality READ getQuality NOTIFY qualityChanged)
	Q_PROPERTY(bool speakerMuted READ getSpeakerMuted WRITE lSetSpeakerMuted NOTIFY speakerMutedChanged)
	Q_PROPERTY(bool microphoneMuted READ getMicrophoneMuted WRITE lSetMicrophoneMuted NOTIFY microphoneMutedChanged)
	Q_PROPERTY(bool paused READ getPaused WRITE lSetPaused NOTIFY pausedChanged)
	Q_PROPERTY(QString remoteName READ getRemoteName WRITE setRemoteName NOTIFY remoteNameChanged)
	Q_PROPERTY(QString remoteAddress READ getRemoteAddress CONSTANT)
	Q_PROPERTY(QString localAddress READ getLocalAddress CONSTANT)
	// The SDK call's own identity, the same for every core made on it.
	Q_PROPERTY(QString callId READ getCallId CONSTANT)
	Q_PROPERTY(bool tokenVerified READ getTokenVerified WRITE setTokenVerified NOTIFY securityUpdated)
	Q_PROPERTY(bool isMismatch READ getIsMismatch WRITE setIsMismatch NOTIFY securityUpdated)
	Q_PROPERTY(KestrovaEnums::MediaEncryption encryption READ getEncryption NOTIFY securityUpdated)
	Q_PROPERTY(QString encryptionString READ getEncryptionString NOTIFY securityUpdated)
	Q_PROPERTY(QString localToken READ getLocalToken WRITE setLocalToken NOTIFY localTokenChanged)
	Q_PROPERTY(QStringList remoteTokens READ getRemoteTokens WRITE setRemoteTokens NOTIFY remoteTokensChanged)
	Q_PROPERTY(bool remoteVideoEnabled READ getRemoteVideoEnabled WRITE setRemoteVideoEnabled NOTIFY remoteVideoEnabledChanged)
	Q_PROPERTY(bool localVideoEnabled READ getLocalVideoEnabled NOTIFY localVideoEnabledChanged)
	Q_PROPERTY(bool cameraEnabled READ getCameraEnabled WRITE lSetCameraEnabled NOTIFY cameraEnabledChanged)
	Q_PROPERTY(bool recording READ getRecording WRITE setRecording NOTIFY recordingChanged)
	Q_PROPERTY(bool remoteRecording READ getRemoteRecording WRITE setRemoteRecording NOTIFY remoteRecordingChanged)
	Q_PROPERTY(bool recordable READ getRecordable WRITE setRecordable NOTIFY recordableChanged)
	Q_PROPERTY(float microVolume READ getMicrophoneVolume WRITE setMicrophoneVolume NOTIFY microphoneVolumeChanged)
	Q_PROPERTY(KestrovaEnums::CallState transferState READ getTransferState NOTIFY transferStateChanged)
	Q_PROPERTY(ConferenceGui *conference READ getConferenceGui NOTIFY conferenceChanged)
	Q_PROPERTY(bool isConference READ isConference NOTIFY isConferenceChanged)
	Q_PROPERTY(KestrovaEnums::ConferenceLayout conferenceVideoLayout READ getConferenceVideoLayout WRITE
	               lSetConferenceVideoLayout NOTIFY conferenceVideoLayoutChanged)
	Q_PROPERTY(VideoSourceDescriptorGui *videoSourceDescriptor READ getVideoSourceDescriptorGui WRITE
	               lSetVideoSourceDescriptor NOTIFY videoSourceDescriptorChanged)
	Q_PROPERTY(ZrtpStats zrtpStats READ getZrtpStats WRITE setZrtpStats NOTIFY zrtpStatsChanged)
	Q_PROPERTY(AudioStats audioStats READ getAudioStats WRITE setAudioStats NOTIFY audioStatsChanged)
	Q_PROPERTY(VideoStats videoStats READ getVideoStats WRITE setVideoStats NOTIFY videoStatsChanged)
	Q_PROPERTY(bool isStarted READ getIsStarted WRITE setIsStarted NOTIFY isStartedChanged)
	// Once the call ended: whether this side ended it, from here, from another window or by a command.
	Q_PROPERTY(bool endedByUser READ getEndedByUser NOTIFY endedByUserChanged)
	// What the call's back end can do with it (fixed for the call): a transfer, and a merge into a conference.
	Q_PROPERTY(bool transferAvailable READ getTransferAvailable CONSTANT)
	Q_PROPERTY(bool mergeAvailable READ getMergeAvailable CONSTANT)
public:
	// SDK thread: builds the core from the call, wires it to its model and moves it to the application's thread.
	static QSharedPointer<CallCore> create(const std::shared_ptr<kestrova::Call> &call);
	~CallCore() override;

	std::shared_ptr<CallModel> getModel() const {
		return mCallModel;
	}
	QSharedPointer<ConferenceCore> getConference() const {
		return mConference;
	}

	KestrovaEnums::CallStatus getStatus() const {
		return mStatus;
	}
	void setStatus(KestrovaEnums::CallStatus status);
	KestrovaEnums::CallDir getDir() const {
		return mDir;
	}
	void setDir(KestrovaEnums::CallDir dir);
	KestrovaEnums::CallState getState() const {
		return mState;
	}
	void setState(KestrovaEnums::CallState state);
	QString getLastErrorMessage() const {
		return mLastErrorMessage;
	}
	void setLastErrorMessage(const QString &message);
	int getDuration() const {
		return mDuration;
	}
	void setDuration(int duration);
	int getQuality() const {
		return int(mQuality);
	}
	void setQuality(float quality);
	bool getSpeakerMuted() const {
		return mSpeakerMuted;
	}
	void setSpeakerMuted(bool muted);
	bool getMicrophoneMuted() const {
		return mMicrophoneMuted;
	}
	void setMicrophoneMuted(bool muted);
	bool getPaused() const {
		return mPaused;
	}
	void setPaused(bool paused);
	QString getRemoteName() const {
		return mRemoteName;
	}
	void setRemoteName(const QString &name);
	QString getRemoteAddress() const {
		return mRemoteAddress;
	}
	QString getCallId() const {
		return mCallId;
	}
	QString getLocalAddress() const {
		return mLocalAddress;
	}
	bool getTokenVerified() const {
		return mTokenVerified;
	}
	void setTokenVerified(bool verified);
	bool getIsMismatch() const {
		return mIsMismatch;
	}
	void setIsMismatch(bool mismatch);
	KestrovaEnums::MediaEncryption getEncryption() const {
		return mEncryption;
	}
	void setEncryption(KestrovaEnums::MediaEncryption encryption);
	QString getEncryptionString() const;
	QString getLocalToken() const {
		return mLocalToken;
	}
	void setLocalToken(const QString &token);
	QStringList getRemoteTokens() const {
		return mRemoteTokens;
	}
	void setRemoteTokens(const QStringList &tokens);
	bool getRemoteVideoEnabled() const {
		return mRemoteVideoEnabled;
	}
	void setRemoteVideoEnabled(bool enabled);
	bool getLocalVideoEnabled() const {
		return mLocalVideoEnabled;
	}
	void setLocalVideoEnabled(bool enabled);
	bool getCameraEnabled() const {
		return mCameraEnabled;
	}
	void setCameraEnabled(bool enabled);
	bool getRecording() const {
		return mRecording;
	}
	void setRecording(bool recording);
	bool getRemoteRecording() const {
		return mRemoteRecording;
	}
	void setRemoteRecording(bool recording);
	bool getRecordable() const {
		return mRecordable;
	}
	void setRecordable(bool recordable);
	float getMicrophoneVolume() const {
		return mMicroVolume;
	}
	void setMicrophoneVolume(float volume);
	KestrovaEnums::CallState getTransferState() const {
		return mTransferState;
	}
	void setTransferState(KestrovaEnums::CallState state);
	// A new handle on every read, owned by the QML engine; null without a conference.
	ConferenceGui *getConferenceGui() const;
	void setConference(const QSharedPointer<ConferenceCore> &conference);
	bool isConference() const {
		return mIsConference;
	}
	void setIsConference(bool isConference);
	// The other calls of its conference as the SDK had them at its last change of state, only compared, never
	// read through (on this thread). One of them running again is no change of the call in view.
	bool sharesConferenceWith(const std::shared_ptr<kestrova::Call> &call) const {
		for (const auto &other : mConferenceCalls)
			if (call && !other.owner_before(call) && !call.owner_before(other)) return true;
		return false;
	}
	void setConferenceCalls(const QList<std::weak_ptr<kestrova::Call>> &calls) {
		mConferenceCalls = calls;
	}
	KestrovaEnums::ConferenceLayout getConferenceVideoLayout() const {
		return mConferenceVideoLayout;
	}
	void setConferenceVideoLayout(KestrovaEnums::ConferenceLayout layout);
	// A new handle on every read, owned by the QML engine; never null.
	VideoSourceDescriptorGui *getVideoSourceDescriptorGui() const;
	void setVideoSourceDescriptor(QSharedPointer<VideoSourceDescriptorCore> core);
	ZrtpStats getZrtpStats() const {
		return mZrtpStats;
	}
	void setZrtpStats(const ZrtpStats &stats);
	AudioStats getAudioStats() const {
		return mAudioStats;
	}
	void setAudioStats(const AudioStats &stats);
	VideoStats getVideoStats() const {
		return mVideoStats;
	}
	void setVideoStats(const VideoStats &stats);
	bool getIsStarted() const {
		return mIsStarted;
	}
	void setIsStarted(bool started);
	bool getTransferAvailable() const {
		return mTransferAvailable;
	}
	bool getMergeAvailable() const {
		return mMergeAvailable;
	}
	bool getEndedByUser() const {
		return mEndedByUser;
	}
	void setEndedByUser(bool byUser);

	// SDK thread: the texts of a statistics report of the call; nothing for a stream other than audio and video.
	static void buildStats(const std::shared_ptr<kestrova::Call> &call,
	                       kestrova::StreamType type,
	                       AudioStats *audio,
	                       VideoStats *video);
	// SDK thread: the remote party's name from a directory search; empty when the results tell none.
	static QString remoteNameFromResults(const QString &remoteAddress,
	                                     const std::list<std::shared_ptr<kestrova::SearchResult>> &results);

signals:
	void isStartedChanged();
	void endedByUserChanged();
	void statusChanged(KestrovaEnums::CallStatus status);
	void stateChanged(KestrovaEnums::CallState state);
	void dirChanged(KestrovaEnums::CallDir dir);
	void lastErrorMessageChanged();
	void durationChanged(int duration);
	void qualityChanged(float quality);
	void speakerMutedChanged();
	void microphoneMutedChanged();
	void pausedChanged();
	void transferStateChanged();
	// A transfer asked of this call did not start (refused, to the call's own party, or to a text that names no
	// address); transferState is unchanged.
	void transferRefused();
	void securityUpdated();
	void tokenVerified();
	void localTokenChanged();
	void remoteTokensChanged();
	void remoteVideoEnabledChanged(bool remoteVideoEnabled);
	void localVideoEnabledChanged();
	void cameraEnabledChanged();
	void recordingChanged();
	void remoteRecordingChanged();
	void recordableChanged();
	void microphoneVolumeChanged();
	void conferenceChanged();
	void isConferenceChanged();
	void conferenceVideoLayoutChanged();
	void videoSourceDescriptorChanged();
	void zrtpStatsChanged();
	void audioStatsChanged();
	void videoStatsChanged();
	void remoteNameChanged();

	// Requests of the views.
	void lAccept(bool withVideo);
	void lDecline();
	void lTerminate();
	void lTerminateAllCalls();
	void lSetSpeakerMuted(bool muted);
	void lSetMicrophoneMuted(bool isMuted);
	void lSetCameraEnabled(bool enabled);
	void lSetVideoEnabled(bool enabled); // nothing receives it
	void lSetPaused(bool paused);
	void lTransferCall(QString address);
	void lTransferCallToAnother(QString uri);
	void lStartRecording();
	void lStopRecording();
	void lCheckAuthenticationTokenSelected(QString token);
	void lSkipZrtpAuthentication();
	void lSetInputAudioDevice(QString id);
	void lSetOutputAudioDevice(QString id);
	void lSetConferenceVideoLayout(KestrovaEnums::ConferenceLayout layout);
	void lSetVideoSourceDescriptor(VideoSourceDescriptorGui *gui);
	void lSendDtmf(QString dtmf);

private:
	explicit CallCore(const std::shared_ptr<kestrova::Call> &call);
	void setSelf(QSharedPointer<CallCore> me);
	void linkRequests();
	void linkModel();
	void findRemoteFriend(QSharedPointer<CallCore> me);
	void showRecordingEnded(const QString &file, bool failed);

	bool mIsStarted = false;
	bool mEndedByUser = false;
	bool mTransferAvailable = true;
	bool mMergeAvailable = true;
	std::shared_ptr<CallModel> mCallModel;
	QSharedPointer<ConferenceCore> mConference;
	QSharedPointer<VideoSourceDescriptorCore> mVideoSourceDescriptor;
	KestrovaEnums::CallStatus mStatus = KestrovaEnums::CallStatus::Success;
	KestrovaEnums::CallState mState = KestrovaEnums::CallState::Idle;
	KestrovaEnums::CallState mTransferState = KestrovaEnums::CallState::Idle;
	KestrovaEnums::CallDir mDir = KestrovaEnums::CallDir::Outgoing;
	KestrovaEnums::ConferenceLayout mConferenceVideoLayout = KestrovaEnums::ConferenceLayout::Grid;
	KestrovaEnums::MediaEncryption mEncryption = KestrovaEnums::MediaEncryption::None;
	QString mLastErrorMessage;
	QString mRemoteName;
	QString mRemoteUsername;
	QString mRemoteAddress;
	QString mCallId;
	QString mLocalAddress;
	bool mTokenVerified = false;
	bool mIsMismatch = false;
	int mDuration = 0;
	float mQuality = 0.f;
	bool mSpeakerMuted = false;
	bool mMicrophoneMuted = false;
	bool mLocalVideoEnabled = false;
	bool mCameraEnabled = false;
	bool mPaused = false;
	bool mRemoteVideoEnabled = false;
	bool mRecording = false;
	bool mRemoteRecording = false;
	bool mRecordable = false;
	bool mIsConference = false;
	QList<std::weak_ptr<kestrova::Call>> mConferenceCalls;
	QString mLocalToken;
	QStringList mRemoteTokens;
	float mMicroVolume = 0.f;
	QSharedPointer<SafeConnection<CallCore, CallModel>> mCallModelConnection;
	ZrtpStats mZrtpStats;
	AudioStats mAudioStats;
	VideoStats mVideoStats;
	std::shared_ptr<MagicSearchModel> mSearchModel;
	bool mLookupRemoteFriend = false;
	QSharedPointer<SafeConnection<CallCore, MagicSearchModel>> mSearchModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
