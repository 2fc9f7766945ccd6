// The parameters of a call: media, encryption, recording file, custom headers, account.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kestrova/conference.hh"
#include "kestrova/enums.hh"
#include "kestrova/payload_type.hh"
#include "kestrova/types.hh"

namespace kestrova {

namespace detail {
struct CallParamsAccess;
}

enum class MediaDirection {
	Invalid = -1,
	Inactive = 0,
	SendOnly = 1,
	RecvOnly = 2,
	SendRecv = 3,
};

class CallParams {
public:
	std::shared_ptr<CallParams> clone() const;

	void enableVideo(bool enable);
	bool videoEnabled() const;
	void enableCamera(bool enable);
	bool cameraEnabled() const;
	void setVideoDirection(MediaDirection direction);
	MediaDirection getVideoDirection() const;
	void enableMic(bool enable);
	bool micEnabled() const;
	void setMediaEncryption(MediaEncryption encryption);
	MediaEncryption getMediaEncryption() const;
	// Empty when the call is not to be recorded into a file.
	void setRecordFile(const std::string &path);
	const std::string &getRecordFile() const;
	// Headers go out with the invitation; a second value for the same name replaces the first.
	void addCustomHeader(const std::string &name, const std::string &value);
	std::string getCustomHeader(const std::string &name) const;
	const std::map<std::string, std::string> &getCustomHeaders() const {
		return mHeaders;
	}
	void setAccount(const std::shared_ptr<Account> &account);
	std::shared_ptr<Account> getAccount() const;
	// Whether the call is being recorded into the record file: the call says it, the program only reads it.
	bool isRecording() const;
	void enableScreenSharing(bool enable);
	bool screenSharingEnabled() const;
	// Parameters that can be used: a known video direction, and a shared screen only with video sent.
	bool isValid() const;
	// How a conference call shows the participants (the values of Conference::Layout).
	void setConferenceVideoLayout(Conference::Layout layout);
	Conference::Layout getConferenceVideoLayout() const;

	// Negotiated values, set on a call's current parameters only; null or 0 otherwise.
	std::shared_ptr<const PayloadType> getUsedAudioPayloadType() const;
	std::shared_ptr<const PayloadType> getUsedVideoPayloadType() const;
	std::shared_ptr<const VideoDefinition> getSentVideoDefinition() const;
	std::shared_ptr<const VideoDefinition> getReceivedVideoDefinition() const;
	float getSentFramerate() const;
	float getReceivedFramerate() const;

private:
	friend struct detail::CallParamsAccess;
	bool mVideo = false;
	bool mCamera = false;
	MediaDirection mVideoDirection = MediaDirection::SendRecv;
	bool mMic = true;
	MediaEncryption mEncryption = MediaEncryption::None;
	std::string mRecordFile;
	std::map<std::string, std::string> mHeaders;
	std::weak_ptr<Account> mAccount;
	bool mRecording = false;
	bool mScreenSharing = false;
	Conference::Layout mLayout = Conference::Layout::Grid;
	std::shared_ptr<const PayloadType> mAudioPayload, mVideoPayload;
	std::shared_ptr<const VideoDefinition> mSentDefinition, mReceivedDefinition;
	float mSentFramerate = 0.f, mReceivedFramerate = 0.f;
};

} // namespace kestrova
