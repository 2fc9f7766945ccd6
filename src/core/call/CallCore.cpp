/*
 * Mirrors the state of one SDK call for the views. The constructor copies that state on the SDK
 * thread, and create then moves the object to the UI thread, where later changes come in through
 * the setters. A setter compares, stores and only then emits, so a handler reads the new value and
 * a repeated report stays silent, NaN levels aside. A few setters depend on each other: the
 * duration drives the started flag, and the conference drives the conference flag. Conferences and
 * video sources are handed to QML through handles made on request.
 */
#include "CallCore.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <cmath>
#include <kestrova/address.hh>
#include <kestrova/call_params.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>
#include <kestrova/video_source_descriptor.hh>

#include "core/conference/ConferenceCore.hpp"
#include "core/conference/ConferenceGui.hpp"
#include "core/video-source/VideoSourceDescriptorCore.hpp"
#include "core/video-source/VideoSourceDescriptorGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/search/MagicSearchModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallCore)

#define CHECK_MAIN_THREAD() Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

namespace {

// Tells whether our side sends: a direction that only receives, or has no stream, counts as no
// local video.
bool sendsVideo(kestrova::MediaDirection direction) {
	return direction == kestrova::MediaDirection::SendOnly || direction == kestrova::MediaDirection::SendRecv;
}

} // namespace

// Call it on the SDK thread, which the constructor checks. The move comes last, once setSelf is
// done; from then on the object belongs to the UI thread. The destructor checks for the main
// thread, hence the deleter in place of a plain delete.
QSharedPointer<CallCore> CallCore::create(const std::shared_ptr<kestrova::Call> &call) {
	QSharedPointer<CallCore> core(new CallCore(call), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

// Copies the whole state of the call in one pass, on the SDK thread; no setter runs and nothing is emitted.
CallCore::CallCore(const std::shared_ptr<kestrova::Call> &call) {
	qDebug().noquote() << "[CallCore] new" << this;
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	// Without a call the members keep their defaults and there is no call model, which the
	// destructor allows for.
	if (!call) return;
	mDir = KestrovaEnums::fromSdk(call->getDir());
	mCallModel = Utils::makeQObject_ptr<CallModel>(call);
	mCallModel->setSelf(mCallModel);
	mDuration = call->getDuration();
	mIsStarted = mDuration > 0;
	auto params = call->getParams();
	mLocalVideoEnabled = params && sendsVideo(params->getVideoDirection());
	// The camera counts only while video is sent. The order matters too: mLocalVideoEnabled is
	// true only when params is not null, so params can be read after it.
	mCameraEnabled = mLocalVideoEnabled && params->cameraEnabled();
	qDebug().noquote() << log().arg(QStringLiteral("create call with camera enabled")) << mLocalVideoEnabled
	                   << (params && params->cameraEnabled());
	auto remoteParams = call->getRemoteParams();
	mRemoteVideoEnabled = CallModel::receivesVideo(params, remoteParams);
	mState = KestrovaEnums::fromSdk(call->getState());

	auto callLog = call->getCallLog();
	// The log's address comes first; the call's own serves only when there is no log. With
	// neither, the address and the user name stay empty.
	auto remote = callLog ? callLog->getRemoteAddress() : call->getRemoteAddress();
	if (remote) {
		mRemoteAddress = ToolModel::addressText(remote);
		mRemoteUsername = Utils::fromSdkString(remote->getUsername());
	}
	// The remote name: a known contact's, else what the address and the accounts tell.
	auto contact = remote ? ToolModel::findFriendByAddress(remote) : nullptr;
	if (contact) mRemoteName = Utils::fromSdkName(contact->getName());
	// Also reached when a contact was found but has an empty name.
	if (mRemoteName.isEmpty()) mRemoteName = ToolModel::getDisplayName(remote);
	auto sdkCore = CoreModel::sdkCore();
	// True only when no local contact has the address and at least one remote directory is
	// configured, so that a search has somewhere to look.
	mLookupRemoteFriend = !contact && sdkCore && !sdkCore->getRemoteContactDirectories().empty();
	auto local = callLog ? callLog->getLocalAddress() : nullptr;
	if (local) mLocalAddress = ToolModel::addressText(local);
	if (callLog) mStatus = KestrovaEnums::fromSdk(callLog->getStatus());
	if (callLog) mCallId = Utils::fromSdkString(callLog->getCallId());
	mTransferState = KestrovaEnums::fromSdk(call->getTransferState());
	mTransferAvailable = call->isTransferAvailable();
	mMergeAvailable = call->isConferenceAvailable();

	mLocalToken = Utils::fromSdkString(mCallModel->getLocalAuthenticationToken());
	mRemoteTokens = mCallModel->getRemoteAuthenticationTokens();
	// What the streams have once they run (a core made again by a reload of the list comes after the news of it),
	// else what the call asked for.
	auto current = call->getCurrentParams();
	mEncryption = current  ? KestrovaEnums::fromSdk(current->getMediaEncryption())
	              : params ? KestrovaEnums::fromSdk(params->getMediaEncryption())
	                       : KestrovaEnums::MediaEncryption::None;
	mIsMismatch = mCallModel->getZrtpCacheMismatchFlag();
	// tokenVerified stays false until the first security update: the views read it for ZRTP calls only.
	if (mEncryption == KestrovaEnums::MediaEncryption::Zrtp) {
		// Only the audio stream is asked. If it has no statistics yet, mZrtpStats keeps its
		// defaults until setZrtpStats brings them.
		if (auto stats = call->getStats(kestrova::StreamType::Audio)) {
			mZrtpStats.mCipherAlgo = Utils::fromSdkString(stats->getZrtpCipherAlgo());
			mZrtpStats.mKeyAgreementAlgo = Utils::fromSdkString(stats->getZrtpKeyAgreementAlgo());
			mZrtpStats.mHashAlgo = Utils::fromSdkString(stats->getZrtpHashAlgo());
			mZrtpStats.mAuthenticationAlgo = Utils::fromSdkString(stats->getZrtpAuthTagAlgo());
			mZrtpStats.mSasAlgo = Utils::fromSdkString(stats->getZrtpSasAlgo());
			mZrtpStats.mIsPostQuantum = stats->isZrtpKeyAgreementAlgoPostQuantum();
		}
	}
	auto conference = call->getConference();
	mIsConference = conference != nullptr;
	if (conference) mConference = ConferenceCore::create(conference);
	// Inside a conference the microphone is muted on the conference, so the call's own flag is
	// read only outside one.
	mMicrophoneMuted = conference ? conference->getMicrophoneMuted() : call->getMicrophoneMuted();
	mSpeakerMuted = call->getSpeakerMuted();
	// Being paused covers a pause still under way and one made by the other side, not just the
	// settled local one.
	mPaused = mState == KestrovaEnums::CallState::Pausing || mState == KestrovaEnums::CallState::Paused ||
	          mState == KestrovaEnums::CallState::PausedByRemote;
	mRecording = params && params->isRecording();
	mRemoteRecording = remoteParams && remoteParams->isRecording();
	// The level the model reports every 50 ms, from the first moment: the views draw a 0 to 1 scale.
	mMicroVolume = CallModel::recordLevel(call->getRecordVolume());
	// Recording is offered only while the streams run: a call that is ringing or paused starts as
	// not recordable.
	mRecordable = mState == KestrovaEnums::CallState::StreamsRunning;
	if (auto settings = SettingsModel::instance())
		mConferenceVideoLayout = KestrovaEnums::fromSdk(settings->getDefaultConferenceLayout());
	auto source = call->getVideoSource();
	// The core gets a clone, not the descriptor the call holds. A call without a source still gets
	// a descriptor core, made from null.
	mVideoSourceDescriptor = VideoSourceDescriptorCore::create(source ? source->clone() : nullptr);
}

CallCore::~CallCore() {
	qDebug().noquote() << "[CallCore] delete" << this;
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// The models leave the call and the search on their own thread, and live until then.
	if (mCallModel) emit mCallModel->removeListener();
	// Null if no search model was ever set, so it is tested apart from the call model.
	if (mSearchModel) emit mSearchModel->removeListener();
	mCallModelConnection.reset();
	mSearchModelConnection.reset();
}

// The text is looked up at each call, so it follows the translator installed at that moment.
QString CallCore::getEncryptionString() const {
	switch (mEncryption) {
		case KestrovaEnums::MediaEncryption::None:
			return QCoreApplication::translate("CallCore", "media_encryption_none");
		case KestrovaEnums::MediaEncryption::Srtp:
			return QCoreApplication::translate("CallCore", "media_encryption_srtp");
		case KestrovaEnums::MediaEncryption::Zrtp:
			return QCoreApplication::translate("CallCore", "media_encryption_post_quantum");
		case KestrovaEnums::MediaEncryption::Dtls:
			return QCoreApplication::translate("CallCore", "media_encryption_dtls");
	}
	// Reached only for a value outside the cases above. The switch has no default, which lets the
	// compiler warn when an encryption is added to the enum and not handled here.
	return QString();
}

// Each read allocates another handle over the same conference core; callers must expect null when
// the call is in no conference.
ConferenceGui *CallCore::getConferenceGui() const {
	return mConference ? new ConferenceGui(mConference) : nullptr;
}

VideoSourceDescriptorGui *CallCore::getVideoSourceDescriptorGui() const {
	// A new handle at each read as well, sharing the current descriptor core: a handle obtained
	// earlier keeps the former one after setVideoSourceDescriptor.
	return new VideoSourceDescriptorGui(mVideoSourceDescriptor);
}

// Setters: each stores and emits only on a change.

void CallCore::setStatus(KestrovaEnums::CallStatus status) {
	// The macro passes the name of the enclosing function, so the check's message tells which
	// setter was called from the wrong thread.
	CHECK_MAIN_THREAD();
	if (mStatus == status) return;
	mStatus = status;
	emit statusChanged(status);
}

void CallCore::setDir(KestrovaEnums::CallDir dir) {
	CHECK_MAIN_THREAD();
	if (mDir == dir) return;
	mDir = dir;
	emit dirChanged(dir);
}

// Stores the state alone. The constructor derives mPaused and mRecordable from it, but afterwards
// they change only through their own setters.
void CallCore::setState(KestrovaEnums::CallState state) {
	CHECK_MAIN_THREAD();
	if (mState == state) return;
	mState = state;
	emit stateChanged(state);
}

void CallCore::setLastErrorMessage(const QString &message) {
	if (mLastErrorMessage == message) return;
	mLastErrorMessage = message;
	emit lastErrorMessageChanged();
}

void CallCore::setDuration(int duration) {
	if (mDuration == duration) return;
	mDuration = duration;
	// Comes before durationChanged, so its handlers find the started flag up to date. From 0 to 1
	// both signals go out; from 1 to 2 only durationChanged does; a return to 0 lowers the flag
	// again.
	setIsStarted(duration > 0);
	emit durationChanged(duration);
}

void CallCore::setQuality(float quality) {
	// NaN differs even from itself, so two NaN reports in a row emit twice, while 4.0 reported
	// twice emits once.
	if (mQuality == quality && !std::isnan(quality)) return; // a NaN is a change
	mQuality = quality;
	emit qualityChanged(quality);
}

void CallCore::setSpeakerMuted(bool muted) {
	if (mSpeakerMuted == muted) return;
	mSpeakerMuted = muted;
	emit speakerMutedChanged();
}

void CallCore::setMicrophoneMuted(bool muted) {
	if (mMicrophoneMuted == muted) return;
	mMicrophoneMuted = muted;
	emit microphoneMutedChanged();
}

void CallCore::setPaused(bool paused) {
	if (mPaused == paused) return;
	mPaused = paused;
	emit pausedChanged();
}

void CallCore::setRemoteName(const QString &name) {
	if (mRemoteName == name) return;
	mRemoteName = name;
	emit remoteNameChanged();
}

// The verified flag, the mismatch flag and the encryption share securityUpdated. An update that
// changes two of them emits it twice, and after the first the other may still hold its old value.
void CallCore::setTokenVerified(bool verified) {
	if (mTokenVerified == verified) return;
	mTokenVerified = verified;
	emit securityUpdated();
}

void CallCore::setIsMismatch(bool mismatch) {
	if (mIsMismatch == mismatch) return;
	mIsMismatch = mismatch;
	emit securityUpdated();
}

void CallCore::setEncryption(KestrovaEnums::MediaEncryption encryption) {
	if (mEncryption == encryption) return;
	mEncryption = encryption;
	emit securityUpdated();
}

void CallCore::setLocalToken(const QString &token) {
	if (mLocalToken == token) return;
	mLocalToken = token;
	emit localTokenChanged();
}

void CallCore::setRemoteTokens(const QStringList &tokens) {
	// The comparison includes the order: the same tokens in another order count as a change.
	if (mRemoteTokens == tokens) return;
	mRemoteTokens = tokens;
	emit remoteTokensChanged();
}

void CallCore::setRemoteVideoEnabled(bool enabled) {
	if (mRemoteVideoEnabled == enabled) return;
	mRemoteVideoEnabled = enabled;
	emit remoteVideoEnabledChanged(enabled);
}

// Leaves mCameraEnabled as it is. The constructor ties the camera to sent video, but here each
// flag has its own setter, so a caller changing both calls both.
void CallCore::setLocalVideoEnabled(bool enabled) {
	if (mLocalVideoEnabled == enabled) return;
	mLocalVideoEnabled = enabled;
	qDebug().noquote() << log().arg(QStringLiteral("LocalVideoEnabled: ")) << enabled;
	emit localVideoEnabledChanged();
}

void CallCore::setCameraEnabled(bool enabled) {
	if (mCameraEnabled == enabled) return;
	mCameraEnabled = enabled;
	qDebug().noquote() << log().arg(QStringLiteral("CameraEnabled: ")) << enabled;
	emit cameraEnabledChanged();
}

void CallCore::setRecording(bool recording) {
	if (mRecording == recording) return;
	mRecording = recording;
	emit recordingChanged();
}

void CallCore::setRemoteRecording(bool recording) {
	if (mRemoteRecording == recording) return;
	mRemoteRecording = recording;
	emit remoteRecordingChanged();
}

void CallCore::setRecordable(bool recordable) {
	if (mRecordable == recordable) return;
	mRecordable = recordable;
	emit recordableChanged();
}

void CallCore::setMicrophoneVolume(float volume) {
	// The comparison is exact, so the smallest move of the level is passed on, and NaN counts as a
	// change as in setQuality.
	if (mMicroVolume == volume && !std::isnan(volume)) return;
	mMicroVolume = volume;
	emit microphoneVolumeChanged();
}

void CallCore::setTransferState(KestrovaEnums::CallState state) {
	if (mTransferState == state) return;
	mTransferState = state;
	emit transferStateChanged();
}

// Compares the pointers: another core made for the same conference is a change. Null takes the
// call out of its conference.
void CallCore::setConference(const QSharedPointer<ConferenceCore> &conference) {
	CHECK_MAIN_THREAD();
	if (mConference == conference) return;
	mConference = conference;
	qDebug().noquote() << "[CallCore] Set conference : " << conference.get();
	// mConference is already stored, so a handler of isConferenceChanged gets the new conference.
	// Going from one conference to another leaves the flag true, and only conferenceChanged goes
	// out.
	setIsConference(conference != nullptr);
	emit conferenceChanged();
}

void CallCore::setIsConference(bool isConference) {
	CHECK_MAIN_THREAD();
	if (mIsConference == isConference) return;
	mIsConference = isConference;
	emit isConferenceChanged();
}

void CallCore::setConferenceVideoLayout(KestrovaEnums::ConferenceLayout layout) {
	CHECK_MAIN_THREAD();
	if (mConferenceVideoLayout == layout) return;
	mConferenceVideoLayout = layout;
	emit conferenceVideoLayoutChanged();
}

// Compares the cores, not the sources they describe, so a new core for the same source still
// emits.
void CallCore::setVideoSourceDescriptor(QSharedPointer<VideoSourceDescriptorCore> core) {
	if (mVideoSourceDescriptor == core) return;
	mVideoSourceDescriptor = std::move(core);
	emit videoSourceDescriptorChanged();
}

// The statistics are replaced and announced as a whole: one signal however many fields differ,
// none when all are equal.
void CallCore::setZrtpStats(const ZrtpStats &stats) {
	if (mZrtpStats == stats) return;
	mZrtpStats = stats;
	emit zrtpStatsChanged();
}

void CallCore::setAudioStats(const AudioStats &stats) {
	if (mAudioStats == stats) return;
	mAudioStats = stats;
	emit audioStatsChanged();
}

void CallCore::setVideoStats(const VideoStats &stats) {
	if (mVideoStats == stats) return;
	mVideoStats = stats;
	emit videoStatsChanged();
}

void CallCore::setEndedByUser(bool byUser) {
	if (mEndedByUser == byUser) return;
	mEndedByUser = byUser;
	emit endedByUserChanged();
}

// Called by setDuration with duration > 0. The test for a change matters there, as the duration
// grows throughout the call while the flag seldom moves.
void CallCore::setIsStarted(bool started) {
	if (mIsStarted == started) return;
	mIsStarted = started;
	emit isStartedChanged();
}
