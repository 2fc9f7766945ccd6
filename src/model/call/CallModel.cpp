/*
 * Wraps one SDK call, mMonitor: requests go down to it and its callbacks come back up as Qt
 * signals. Requests that change the media take parameters from newParams, alter them and pass them
 * to update; the outcome is told by onStateChanged, which reads the call again each time it
 * reaches StreamsRunning. Two timers poll what the SDK does not announce here: duration and
 * quality once a second while the call lasts, the microphone level all the time. mConference and
 * mConferenceVideoLayout hold the last reported values, so that a repeated StreamsRunning sends no
 * needless signal. mMonitor may be null and is tested before use.
 */
#include "CallModel.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/core.hh>
#include <kestrova/error_info.hh>
#include <kestrova/factory.hh>

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallModel)

#define CHECK_SDK_THREAD() Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

namespace {

// The direction is seen from the side the parameters belong to: given the remote party's, this
// says whether the remote party sends.
bool sendsVideo(kestrova::MediaDirection direction) {
	return direction == kestrova::MediaDirection::SendOnly || direction == kestrova::MediaDirection::SendRecv;
}

} // namespace

// Four conditions hold together: both sides have video enabled, the remote side sends, and this
// side asked to receive. With RecvOnly here and SendOnly there the answer is true; with SendRecv
// here and RecvOnly there it is false. Null parameters give false.
bool CallModel::receivesVideo(const std::shared_ptr<const kestrova::CallParams> &params,
                              const std::shared_ptr<const kestrova::CallParams> &remoteParams) {
	if (!params || !remoteParams || !params->videoEnabled() || !remoteParams->videoEnabled()) return false;
	const auto asked = params->getVideoDirection();
	return sendsVideo(remoteParams->getVideoDirection()) &&
	       (asked == kestrova::MediaDirection::RecvOnly || asked == kestrova::MediaDirection::SendRecv);
}

CallModel::CallModel(const std::shared_ptr<kestrova::Call> &call) : Listener(call) {
	qDebug().noquote() << "[CallModel] new" << this << " / SDKModel=" << static_cast<const void *>(call.get());
	Thread::checkSdkThread(getClassName());
	// A model made on a call already in a conference knows it: its first StreamsRunning is no change of conference.
	mConference = call ? call->getConference() : nullptr;
	// Only prepared here: onStateChanged starts it when the streams run and stops it when the call
	// ends or fails.
	mDurationTimer.setInterval(1000);
	mDurationTimer.setSingleShot(false);
	// A coarse timer may tick a little before the first whole second, which then shows a second late.
	mDurationTimer.setTimerType(Qt::PreciseTimer);
	// Each tick reports the duration before the quality.
	connect(&mDurationTimer, &QTimer::timeout, this, [this]() {
		if (mMonitor) emit durationChanged(mMonitor->getDuration());
	});
	connect(&mDurationTimer, &QTimer::timeout, this, [this]() {
		if (mMonitor) emit qualityUpdated(mMonitor->getCurrentQuality());
	});
	// Twenty readings a second, each scaled by recordLevel before it is told.
	mMicroVolumeTimer.setInterval(50);
	mMicroVolumeTimer.setSingleShot(false);
	connect(&mMicroVolumeTimer, &QTimer::timeout, this, [this]() {
		if (mMonitor) emit microphoneVolumeChanged(recordLevel(mMonitor->getRecordVolume()));
	});
	// Unlike the duration timer it runs from construction until the model is destroyed, whatever
	// the state of the call.
	mMicroVolumeTimer.start();
}

CallModel::~CallModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	mConference.reset();
}

// Maps -20 to 4 dB linearly onto 0 to 1 and clamps what lies outside: -20 gives 0, -8 gives 12 /
// 24 = 0.5, and 4 gives 1.
float CallModel::recordLevel(float volumeDb) {
	if (volumeDb < -20.f) return 0.f;
	if (volumeDb > 4.f) return 1.f;
	return (volumeDb + 20.f) / 24.f;
}

// The parameters do nothing by themselves: callers change them and then pass them to
// acceptWithParams or update. The result is null without a core, which each caller has to test.
std::shared_ptr<kestrova::CallParams> CallModel::newParams() const {
	auto core = CoreModel::sdkCore();
	return core ? core->createCallParams(mMonitor) : nullptr;
}

// Video as a whole follows the user's setting, while the camera only picks the direction. With the
// camera off the direction is RecvOnly, so the remote picture can still come in; a running screen
// share keeps SendRecv, as it needs the sending direction too. params must not be null.
void CallModel::activateLocalVideo(const std::shared_ptr<kestrova::CallParams> &params, bool camera) {
	qInfo().noquote() << log().arg(QStringLiteral("Updating call with video enabled and media direction set to %1")
	                                   .arg(int(params->getVideoDirection())));
	auto settings = SettingsModel::instance();
	params->enableVideo(settings && settings->getVideoEnabled());
	params->setVideoDirection(camera || params->screenSharingEnabled() ? kestrova::MediaDirection::SendRecv
	                                                                   : kestrova::MediaDirection::RecvOnly);
}

// Requests.

void CallModel::accept(bool withVideo) {
	CHECK_SDK_THREAD();
	auto core = CoreModel::sdkCore();
	auto params = newParams();
	if (!mMonitor || !core || !params) return;
	// The file is only named here; recording starts on request. The name is the remote party's, so a recording
	// of an incoming call is not named after the user's own account.
	auto remote = mMonitor->getRemoteAddress();
	const QString user = remote ? Utils::fromSdkString(remote->getUsername()) : QString();
	params->setRecordFile(Utils::toSdkString(AppPaths::capturesFolder() + Utils::generateSavedFilename(user, QString()) +
	                                         QStringLiteral(".mkv")));
	// Answers with the account that was called, found by comparing each account's identity with
	// the local address in the call log. The first match wins; without one the account in the
	// parameters is left as it was.
	auto callLog = mMonitor->getCallLog();
	auto local = callLog ? callLog->getLocalAddress() : nullptr;
	if (local) {
		for (const auto &account : core->getAccountList()) {
			auto accountParams = account ? account->getParams() : nullptr;
			auto identity = accountParams ? accountParams->getIdentityAddress() : nullptr;
			if (identity && identity->weakEqual(local)) {
				params->setAccount(account);
				break;
			}
		}
	}
	activateLocalVideo(params, withVideo);
	// Answered with video, the camera is what is sent: on, as the call's window then shows it.
	params->enableCamera(withVideo);
	mMonitor->acceptWithParams(params);
	// Told right after answering, before the streams run; onStateChanged sends both signals again
	// at StreamsRunning, from the call's own parameters.
	emit localVideoEnabledChanged(withVideo);
	emit cameraEnabledChanged(withVideo && params->cameraEnabled());
}

// Ends the call with an explicit SIP 603, where terminate gives no reason of its own.
// updateCallErrorFromReason later words a Declined reason differently when the call was ended on
// this side.
void CallModel::decline() {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	auto info = kestrova::Factory::get()->createErrorInfo();
	info->set("SIP", kestrova::Reason::Declined, 603, "Decline", "");
	mMonitor->terminateWithErrorInfo(info);
}

void CallModel::terminate() {
	CHECK_SDK_THREAD();
	if (mMonitor) mMonitor->terminate();
}

// Reaches the core through this call, so it does nothing when the model has no call.
void CallModel::terminateAllCalls() {
	auto core = mMonitor ? mMonitor->getCore() : nullptr;
	if (core) core->terminateAllCalls();
}

// In a conference the local participant also leaves before the call pauses and enters again before
// it resumes. The conference is asked from the call, not taken from mConference, which is only
// refreshed when the streams run.
void CallModel::setPaused(bool paused) {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	auto conference = mMonitor->getConference();
	if (paused) {
		if (conference) conference->leave();
		mMonitor->pause();
	} else {
		if (conference) conference->enter();
		mMonitor->resume();
	}
}

// In a conference the conference's microphone is muted instead of the call's. The value told is
// read back from whichever was set, so listeners get the resulting state rather than the request.
void CallModel::setMicrophoneMuted(bool muted) {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	if (auto conference = mMonitor->getConference()) {
		conference->setMicrophoneMuted(muted);
		emit microphoneMutedChanged(conference->getMicrophoneMuted());
	} else {
		mMonitor->setMicrophoneMuted(muted);
		emit microphoneMutedChanged(mMonitor->getMicrophoneMuted());
	}
}

void CallModel::setSpeakerMuted(bool muted) {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	mMonitor->setSpeakerMuted(muted);
	// Tells the requested value, without reading it back as the microphone does.
	emit speakerMutedChanged(muted);
}

// Changes the direction and the camera together and emits nothing itself: the signals come from
// onStateChanged once the updated call streams again.
void CallModel::setCameraEnabled(bool enabled) {
	CHECK_SDK_THREAD();
	auto params = newParams();
	if (!mMonitor || !params) return;
	activateLocalVideo(params, enabled);
	qInfo().noquote() << log().arg(QStringLiteral("Enable camera :")) << enabled;
	params->enableCamera(enabled);
	mMonitor->update(params);
}

// Like setCameraEnabled but without touching the camera switch: only the video setting and the
// direction are applied.
void CallModel::setLocalVideoEnabled(bool enabled) {
	CHECK_SDK_THREAD();
	auto params = newParams();
	if (!mMonitor || !params) return;
	activateLocalVideo(params, enabled);
	mMonitor->update(params);
}

// Switches the video of the call directly, ignoring the user's video setting that
// activateLocalVideo follows, and leaves the direction as it is.
void CallModel::enableVideo(bool enabled) {
	CHECK_SDK_THREAD();
	auto params = newParams();
	if (!mMonitor || !params) return;
	params->enableVideo(enabled);
	mMonitor->update(params);
}

void CallModel::changeConferenceVideoLayout(KestrovaEnums::ConferenceLayout layout) {
	CHECK_SDK_THREAD();
	auto params = newParams();
	if (!mMonitor || !params) return;
	params->setConferenceVideoLayout(KestrovaEnums::toSdk(layout));
	// The layout also decides the media: AudioOnly turns video and camera off, and any other
	// layout turns both on.
	const bool video = layout != KestrovaEnums::ConferenceLayout::AudioOnly;
	params->enableVideo(video);
	params->enableCamera(video);
	// With video off a screen share has no stream to go through, so it is ended with it.
	if (!params->videoEnabled() && params->screenSharingEnabled()) params->enableScreenSharing(false);
	// Reported by updateConferenceVideoLayout once the call streams again.
	mMonitor->update(params);
}

// Names the file and starts nothing; startRecording does that.
void CallModel::setRecordFile(const std::string &path) {
	CHECK_SDK_THREAD();
	auto params = newParams();
	if (!mMonitor || !params) return;
	params->setRecordFile(path);
	mMonitor->update(params);
}

void CallModel::startRecording() {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	mMonitor->startRecording();
	auto params = mMonitor->getParams();
	// Told whatever came of it: a start that failed is told as such.
	mRecording = params && params->isRecording();
	emit recordingChanged(mMonitor, mRecording);
}

void CallModel::stopRecording() {
	CHECK_SDK_THREAD();
	// Nothing recorded, nothing to tell.
	if (!mMonitor || !mRecording) return;
	mMonitor->stopRecording();
	auto params = mMonitor->getParams();
	// Read back from the call: if it still records, mRecording stays true and a later stop is not
	// skipped by the test above.
	mRecording = params && params->isRecording();
	emit recordingChanged(mMonitor, mRecording);
}

void CallModel::transferTo(const std::shared_ptr<kestrova::Address> &address) {
	CHECK_SDK_THREAD();
	if (!mMonitor || !address) return;
	// Its own party would only be sent back to itself: the transfer is not even asked.
	const bool toItsParty = address->weakEqual(mMonitor->getRemoteAddress());
	// The test on the party comes first, so the SDK is not called when it holds. A result other
	// than -1 only means that the request was taken; its progress arrives through
	// onTransferStateChanged.
	if (toItsParty || mMonitor->transferTo(address) == -1) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Unable to transfer: `%1`.").arg(ToolModel::addressText(address)));
		emit transferRefused();
	}
}

void CallModel::transferToAnother(const std::shared_ptr<kestrova::Call> &other) {
	CHECK_SDK_THREAD();
	if (!other || !mMonitor) return;
	// May be null; then only the comparison of the two call pointers can reveal that a call would
	// be transferred to itself.
	auto remote = other->getRemoteAddress();
	// The other call is the one transferred, to this call's remote party: not to the party it is with already.
	const bool sameParty = other == mMonitor || (remote && remote->weakEqual(mMonitor->getRemoteAddress()));
	if (sameParty || other->transferToAnother(mMonitor) == -1) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Unable to transfer: `%1`.").arg(ToolModel::addressText(remote)));
		emit transferRefused();
	}
}

// Sends the first character only: "12" sends 1. The tone is played even when the model has no
// call.
void CallModel::sendDtmf(const QString &dtmf) {
	CHECK_SDK_THREAD();
	if (dtmf.isEmpty()) return; // nothing to send, nor to play
	const char key = dtmf.at(0).toLatin1();
	// Dialled keys may be a PIN or a card number: the log says that a key went, never which.
	qDebug().noquote() << log().arg(QStringLiteral("Send dtmf."));
	if (mMonitor) mMonitor->sendDtmf(key);
	if (auto core = CoreModel::sdkCore()) core->playDtmf(key, 200);
}

void CallModel::checkAuthenticationToken(const QString &token) {
	CHECK_SDK_THREAD();
	if (mMonitor) mMonitor->checkAuthenticationTokenSelected(Utils::toSdkString(token));
}

void CallModel::skipZrtpAuthentication() {
	if (mMonitor) mMonitor->skipZrtpAuthentication();
}

// A null device is passed on to the call as it is and told as an empty name, here and for the
// output device.
void CallModel::setInputAudioDevice(const std::shared_ptr<kestrova::AudioDevice> &device) {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	mMonitor->setInputAudioDevice(device);
	emit inputAudioDeviceChanged(device ? device->getDeviceName() : std::string());
}

void CallModel::setOutputAudioDevice(const std::shared_ptr<kestrova::AudioDevice> &device) {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	mMonitor->setOutputAudioDevice(device);
	emit outputAudioDeviceChanged(device ? device->getDeviceName() : std::string());
}

// The signal carries no value: listeners have to ask again, for instance through
// getVideoSourceType or getScreenSharingIndex.
void CallModel::setVideoSourceDescriptor(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	if (!mMonitor) return;
	mMonitor->setVideoSource(descriptor);
	emit videoDescriptorChanged();
}

// Unwraps the model and goes on to the overload above; a null model sets a null source on the call
// and still emits the signal.
void CallModel::setVideoSourceDescriptor(const std::shared_ptr<VideoSourceDescriptorModel> &model) {
	setVideoSourceDescriptor(model ? model->mDesc : nullptr);
}

// StreamsRunning comes back after each update or resume, so the comparison keeps conferenceChanged
// for a real change, including a change to no conference.
void CallModel::setConference(const std::shared_ptr<kestrova::Conference> &conference) {
	CHECK_SDK_THREAD();
	if (mConference == conference) return;
	mConference = conference;
	emit conferenceChanged();
}

// Outside a conference the layout is ActiveSpeaker, even for an audio call. In a conference it is
// AudioOnly when video is off or the parameters are missing, and otherwise the one in the
// parameters. It reads mConference, so setConference has to run first.
void CallModel::updateConferenceVideoLayout() {
	CHECK_SDK_THREAD();
	auto params = mMonitor ? mMonitor->getParams() : nullptr;
	KestrovaEnums::ConferenceLayout layout = KestrovaEnums::ConferenceLayout::ActiveSpeaker;
	if (mConference) {
		layout = params && params->videoEnabled() ? KestrovaEnums::fromSdk(params->getConferenceVideoLayout())
		                                          : KestrovaEnums::ConferenceLayout::AudioOnly;
	}
	if (layout == mConferenceVideoLayout) return;
	qDebug().noquote() << log().arg(QStringLiteral("Updating layout from ")) << mConferenceVideoLayout << " into " << layout;
	mConferenceVideoLayout = layout;
	emit conferenceVideoLayoutChanged(layout);
}

// Accessors.

std::shared_ptr<kestrova::Conference> CallModel::getConference() const {
	return mMonitor ? mMonitor->getConference() : nullptr;
}

std::shared_ptr<const kestrova::Address> CallModel::getRemoteAddress() const {
	CHECK_SDK_THREAD();
	return mMonitor ? mMonitor->getRemoteAddress() : nullptr;
}

std::string CallModel::getRecordFile() const {
	CHECK_SDK_THREAD();
	auto params = mMonitor ? mMonitor->getParams() : nullptr;
	return params ? params->getRecordFile() : std::string();
}

bool CallModel::getAuthenticationTokenVerified() const {
	CHECK_SDK_THREAD();
	return mMonitor && mMonitor->getAuthenticationTokenVerified();
}

std::string CallModel::getLocalAuthenticationToken() const {
	return mMonitor ? mMonitor->getLocalAuthenticationToken() : std::string();
}

QStringList CallModel::getRemoteAuthenticationTokens() const {
	QStringList tokens;
	if (mMonitor)
		for (const auto &token : mMonitor->getRemoteAuthenticationTokens())
			tokens << Utils::fromSdkString(token);
	return tokens;
}

bool CallModel::getZrtpCacheMismatchFlag() const {
	return mMonitor && mMonitor->getZrtpCacheMismatchFlag();
}

bool CallModel::videoEnabled() const {
	auto params = mMonitor ? mMonitor->getParams() : nullptr;
	return params && params->videoEnabled();
}

// Gives the layout in the call's parameters as it stands, with no regard to video or conference,
// so it can differ from the one last told by conferenceVideoLayoutChanged. Grid is the answer
// without parameters.
KestrovaEnums::ConferenceLayout CallModel::getConferenceVideoLayout() const {
	CHECK_SDK_THREAD();
	auto params = mMonitor ? mMonitor->getParams() : nullptr;
	return params ? KestrovaEnums::fromSdk(params->getConferenceVideoLayout()) : KestrovaEnums::ConferenceLayout::Grid;
}

// The SDK's raw volume, not the 0 to 1 level that microphoneVolumeChanged carries.
float CallModel::getMicrophoneVolume() const {
	CHECK_SDK_THREAD();
	return mMonitor ? mMonitor->getRecordVolume() : 0.f;
}

std::shared_ptr<const kestrova::AudioDevice> CallModel::getInputAudioDevice() const {
	CHECK_SDK_THREAD();
	return mMonitor ? mMonitor->getInputAudioDevice() : nullptr;
}

std::shared_ptr<const kestrova::AudioDevice> CallModel::getOutputAudioDevice() const {
	CHECK_SDK_THREAD();
	return mMonitor ? mMonitor->getOutputAudioDevice() : nullptr;
}

std::shared_ptr<kestrova::CallStats> CallModel::getAudioStats() const {
	return mMonitor ? mMonitor->getAudioStats() : nullptr;
}

std::shared_ptr<kestrova::CallStats> CallModel::getVideoStats() const {
	return mMonitor ? mMonitor->getVideoStats() : nullptr;
}

std::shared_ptr<kestrova::CallStats> CallModel::getTextStats() const {
	return mMonitor ? mMonitor->getTextStats() : nullptr;
}

// Gives a number only when a whole display is shared; for a shared window, a camera or no source
// at all it is -1.
int CallModel::getScreenSharingIndex() const {
	auto source = mMonitor ? mMonitor->getVideoSource() : nullptr;
	if (!source || source->getScreenSharingType() != kestrova::VideoSourceScreenSharingType::Display ||
	    source->getType() != kestrova::VideoSourceDescriptor::Type::ScreenSharing)
		return -1;
	return int(source->getScreenSharing());
}

// Display is also the answer when there is no source, so this value alone does not prove that a
// screen is shared; getScreenSharingIndex tells the two apart.
KestrovaEnums::VideoSourceScreenSharingType CallModel::getVideoSourceType() const {
	auto source = mMonitor ? mMonitor->getVideoSource() : nullptr;
	return KestrovaEnums::fromSdk(source ? source->getScreenSharingType() : kestrova::VideoSourceScreenSharingType::Display);
}

// The end of a call, in the user's words.

QString CallModel::endReasonMessage(kestrova::Reason reason) {
	// The ids are marked with QT_TRANSLATE_NOOP because the translate call below gets a variable,
	// and the tool that collects texts for translation sees only literals.
	const char *id = nullptr;
	switch (reason) {
		case kestrova::Reason::NoResponse:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_no_response_toast");
			break;
		case kestrova::Reason::Forbidden:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_forbidden_resource_toast");
			break;
		case kestrova::Reason::Declined:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_user_declined_toast");
			break;
		case kestrova::Reason::NotFound:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_user_not_found_toast");
			break;
		case kestrova::Reason::NotAnswered:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_not_answered_toast");
			break;
		case kestrova::Reason::Busy:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_user_busy_toast");
			break;
		case kestrova::Reason::IOError:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_io_error_toast");
			break;
		case kestrova::Reason::DoNotDisturb:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_do_not_disturb_toast");
			break;
		case kestrova::Reason::NotAcceptable:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_incompatible_media_params_toast");
			break;
		case kestrova::Reason::TemporarilyUnavailable:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_temporarily_unavailable_toast");
			break;
		case kestrova::Reason::ServerTimeout:
			id = QT_TRANSLATE_NOOP("CallModel", "call_error_server_timeout_toast");
			break;
		// No message for the other reasons, an ordinary end among them. Gone and Transferred also
		// come through here empty and get their text in updateCallErrorFromReason.
		default:
			return QString();
	}
	return QCoreApplication::translate("CallModel", id);
}

// Two sources, either of which is enough: the conference information in the call log, or what the
// core knows for the remote address.
bool CallModel::isMeeting() const {
	auto remote = mMonitor ? mMonitor->getRemoteAddress() : nullptr;
	auto core = CoreModel::sdkCore();
	auto callLog = mMonitor ? mMonitor->getCallLog() : nullptr;
	return (callLog && callLog->getConferenceInfo()) ||
	       (core && remote && core->findConferenceInformationFromUri(remote));
}

// Starts from the general wording of the reason and replaces it where side or direction changes
// the meaning. Declined by the remote party keeps "user declined", but ended here it becomes
// "declined by user"; NotAnswered on an incoming call becomes a missed call.
void CallModel::updateCallErrorFromReason(kestrova::Reason reason) {
	qDebug().noquote() << log().arg(QStringLiteral("call Error reason")) << int(reason);
	const bool here = mMonitor && mMonitor->wasTerminatedLocally();
	const bool incoming = mMonitor && mMonitor->getDir() == kestrova::Call::Dir::Incoming;
	auto callLog = mMonitor ? mMonitor->getCallLog() : nullptr;
	// Sent before the message, so that a listener already knows who ended the call when the text
	// arrives.
	emit endedByUserChanged(here);
	QString message = endReasonMessage(reason);
	// What happened to the user's call, not what the other side's answer would say.
	if (reason == kestrova::Reason::Declined && here)
		message = QCoreApplication::translate("CallModel", "call_error_declined_by_user_toast");
	else if (reason == kestrova::Reason::NotAnswered && incoming)
		message = QCoreApplication::translate("CallModel", "call_error_missed_toast");
	else if (reason == kestrova::Reason::Gone)
		message = QCoreApplication::translate("CallModel", isMeeting() ? "call_error_meeting_cancelled_toast"
		                                                               : "call_error_gone_toast");
	else if (reason == kestrova::Reason::Transferred)
		message = callLog && callLog->getStatus() == kestrova::Call::Status::Forwarded
		              ? QCoreApplication::translate("CallModel", "call_error_forwarded_toast")
		              : QCoreApplication::translate("CallModel", "call_error_transferred_toast");
	if (!message.isEmpty())
		qInfo().noquote() << log().arg(QStringLiteral("Call terminated with error (%1):").arg(message)) << this;
	// Sent even when the message is empty, so each end of a call brings exactly one.
	emit errorMessageChanged(message);
}

// The call's callbacks.

void CallModel::onStatusChanged(kestrova::Call::Status status) {
	qDebug() << "CallModel::onStatusChanged" << int(status);
	emit statusChanged(status);
}

void CallModel::onDirChanged(kestrova::Call::Dir dir) {
	emit dirChanged(dir);
}

void CallModel::onDtmfReceived(const CallP &call, int dtmf) {
	// The key received arrives as the integer code of its character, and is played here the same
	// way sendDtmf plays a key that was sent.
	if (auto core = CoreModel::sdkCore()) core->playDtmf(char(dtmf), 200);
	emit dtmfReceived(call, dtmf);
}

void CallModel::onGoclearAckSent(const CallP &call) {
	emit goclearAckSent(call);
}

void CallModel::onEncryptionChanged(const CallP &call, bool on, const std::string &authenticationToken) {
	emit encryptionChanged(call, on, authenticationToken);
}

void CallModel::onAuthenticationTokenVerified(const CallP &call, bool verified) {
	emit authenticationTokenVerified(call, verified);
}

void CallModel::onSendMasterKeyChanged(const CallP &call, const std::string &masterKey) {
	emit sendMasterKeyChanged(call, masterKey);
}

void CallModel::onReceiveMasterKeyChanged(const CallP &call, const std::string &masterKey) {
	emit receiveMasterKeyChanged(call, masterKey);
}

void CallModel::onInfoMessageReceived(const CallP &call, const std::shared_ptr<const kestrova::InfoMessage> &message) {
	emit infoMessageReceived(call, message);
}

// The place where requests made through update are reported: the SDK comes back to StreamsRunning
// after them, and the values are read from the call, not from what was asked.
void CallModel::onStateChanged(const CallP &call, kestrova::Call::State state, const std::string &message) {
	if (state == kestrova::Call::State::StreamsRunning) {
		// Must come before updateConferenceVideoLayout below, which decides by mConference: with
		// the old value, a call just joined to a conference would keep the layout of a plain call.
		setConference(mMonitor ? mMonitor->getConference() : nullptr);
		mDurationTimer.start();
		auto params = mMonitor ? mMonitor->getParams() : nullptr;
		auto remoteParams = mMonitor ? mMonitor->getRemoteParams() : nullptr;
		const bool localVideo = params && sendsVideo(params->getVideoDirection());
		const bool camera = params && params->cameraEnabled();
		qInfo().noquote() << log().arg(QStringLiteral("Camera enabled changed")) << camera;
		emit localVideoEnabledChanged(localVideo);
		// A camera that is on while the direction does not send, such as RecvOnly, is told as off,
		// since nobody receives it.
		emit cameraEnabledChanged(localVideo && camera);
		emit remoteVideoEnabledChanged(receivesVideo(params, remoteParams));
		updateConferenceVideoLayout();
	} else if (state == kestrova::Call::State::Error || state == kestrova::Call::State::End) {
		mDurationTimer.stop();
		updateCallErrorFromReason(mMonitor ? mMonitor->getReason() : kestrova::Reason::None);
		// The end of the call ended its recording, and the file was written: that is told as a stop is.
		if (mRecording) {
			// Cleared before the signal, so that a stopRecording called from a listener finds
			// nothing to stop.
			mRecording = false;
			emit recordingChanged(call, false);
		}
	}
	// Sent last in every state: by the time a listener hears of the new state, the conference,
	// video, layout, error and recording signals have gone out.
	emit stateChanged(call, state, message);
}

// Like the callbacks after it, this passes the SDK's event on with its arguments unchanged and
// touches no field of the model.
void CallModel::onStatsUpdated(const CallP &call, const std::shared_ptr<const kestrova::CallStats> &stats) {
	emit statsUpdated(call, stats);
}

void CallModel::onTransferStateChanged(const CallP &call, kestrova::Call::State state) {
	emit transferStateChanged(call, state);
}

void CallModel::onAckProcessing(const CallP &call, const std::shared_ptr<kestrova::Headers> &ack, bool isReceived) {
	emit ackProcessing(call, ack, isReceived);
}

void CallModel::onTmmbrReceived(const CallP &call, int streamIndex, int tmmbr) {
	emit tmmbrReceived(call, streamIndex, tmmbr);
}

void CallModel::onSnapshotTaken(const CallP &call, const std::string &filePath) {
	emit snapshotTaken(call, filePath);
}

void CallModel::onNextVideoFrameDecoded(const CallP &call) {
	emit nextVideoFrameDecoded(call);
}

void CallModel::onCameraNotWorking(const CallP &call, const std::string &cameraName) {
	emit cameraNotWorking(call, cameraName);
}

void CallModel::onVideoDisplayErrorOccurred(const CallP &call, int errorCode) {
	emit videoDisplayErrorOccurred(call, errorCode);
}

void CallModel::onAudioDeviceChanged(const CallP &call, const std::shared_ptr<kestrova::AudioDevice> &device) {
	qInfo().noquote() << log().arg(QStringLiteral("audio device changed"));
	emit audioDeviceChanged(call, device);
}

void CallModel::onRemoteRecording(const CallP &call, bool recording) {
	emit remoteRecording(call, recording);
}
