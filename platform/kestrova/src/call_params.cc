// The values a call is made of: its parameters and the error information it ends with.
#include "kestrova/call_params.hh"

#include "kestrova/error_info.hh"
#include "kestrova/factory.hh"
#include "kestrova/video_source_descriptor.hh"

namespace kestrova {

// Holds the settings a call is placed with and the details of how it ended. The setters and
// getters only store or hand back members and start nothing; isValid() alone weighs several
// settings against each other. Core::createCallParams hands out a clone() of a given call's
// parameters, so that a caller can change the copy's settings and leave the call's own as they
// are.
std::shared_ptr<CallParams> CallParams::clone() const {
	return std::make_shared<CallParams>(*this);
}
void CallParams::enableVideo(bool enable) {
	mVideo = enable;
}
bool CallParams::videoEnabled() const {
	return mVideo;
}
void CallParams::enableCamera(bool enable) {
	mCamera = enable;
}
bool CallParams::cameraEnabled() const {
	return mCamera;
}
// Independent of enableVideo(): neither setter touches the other's member, so
// Core::createConferenceWithParams sets both, with Inactive when video is off.
void CallParams::setVideoDirection(MediaDirection direction) {
	mVideoDirection = direction;
}
MediaDirection CallParams::getVideoDirection() const {
	return mVideoDirection;
}
void CallParams::enableMic(bool enable) {
	mMic = enable;
}
bool CallParams::micEnabled() const {
	return mMic;
}
void CallParams::setMediaEncryption(MediaEncryption encryption) {
	mEncryption = encryption;
}
MediaEncryption CallParams::getMediaEncryption() const {
	return mEncryption;
}
void CallParams::setRecordFile(const std::string &path) {
	mRecordFile = path;
}
// The reference follows a later setRecordFile() and must not outlive this object.
const std::string &CallParams::getRecordFile() const {
	return mRecordFile;
}
void CallParams::addCustomHeader(const std::string &name, const std::string &value) {
	// A second value under the same name replaces the first.
	mHeaders[name] = value;
}
std::string CallParams::getCustomHeader(const std::string &name) const {
	auto it = mHeaders.find(name);
	// A header never added and one added with an empty value read the same.
	return it == mHeaders.end() ? std::string() : it->second;
}
void CallParams::setAccount(const std::shared_ptr<Account> &account) {
	mAccount = account;
}
std::shared_ptr<Account> CallParams::getAccount() const {
	// The account is held weakly, so parameters do not keep it alive. This gives null when none
	// was set or its last owner is gone, and Core::inviteAddressWithParams then takes the default
	// account.
	return mAccount.lock();
}
bool CallParams::isRecording() const {
	return mRecording;
}
void CallParams::enableScreenSharing(bool enable) {
	mScreenSharing = enable;
}
bool CallParams::isValid() const {
	// Inactive and SendRecv serve as the two ends of the enumeration: a direction placed outside
	// them would be refused, even without screen sharing.
	if (mVideoDirection < MediaDirection::Inactive || mVideoDirection > MediaDirection::SendRecv) return false;
	const bool sendsVideo = mVideoDirection == MediaDirection::SendOnly || mVideoDirection == MediaDirection::SendRecv;
	// A shared screen needs video that is sent: sharing with video on passes for SendOnly and
	// fails for RecvOnly.
	return !mScreenSharing || (mVideo && sendsVideo);
}
bool CallParams::screenSharingEnabled() const {
	return mScreenSharing;
}
void CallParams::setConferenceVideoLayout(Conference::Layout layout) {
	mLayout = layout;
}
Conference::Layout CallParams::getConferenceVideoLayout() const {
	return mLayout;
}
std::shared_ptr<const PayloadType> CallParams::getUsedAudioPayloadType() const {
	return mAudioPayload;
}
std::shared_ptr<const PayloadType> CallParams::getUsedVideoPayloadType() const {
	return mVideoPayload;
}
std::shared_ptr<const VideoDefinition> CallParams::getSentVideoDefinition() const {
	return mSentDefinition;
}
std::shared_ptr<const VideoDefinition> CallParams::getReceivedVideoDefinition() const {
	return mReceivedDefinition;
}
float CallParams::getSentFramerate() const {
	return mSentFramerate;
}
float CallParams::getReceivedFramerate() const {
	return mReceivedFramerate;
}

void ErrorInfo::set(const std::string &protocol, Reason reason, int code, const std::string &phrase, const std::string &warnings) {
	mProtocol = protocol;
	mReason = reason;
	mCode = code;
	mPhrase = phrase;
	mWarnings = warnings;
}

std::shared_ptr<ErrorInfo> Factory::createErrorInfo() const {
	return std::make_shared<ErrorInfo>();
}

std::shared_ptr<VideoSourceDescriptor> Factory::createVideoSourceDescriptor() const {
	return std::make_shared<VideoSourceDescriptor>();
}

} // namespace kestrova
