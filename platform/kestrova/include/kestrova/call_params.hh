// The parameters of a call: media, encryption, recording file, custom headers, account.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kestrova/enums.hh"
#include "kestrova/types.hh"

namespace kestrova {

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

private:
	bool mVideo = false;
	bool mCamera = false;
	MediaDirection mVideoDirection = MediaDirection::SendRecv;
	bool mMic = true;
	MediaEncryption mEncryption = MediaEncryption::None;
	std::string mRecordFile;
	std::map<std::string, std::string> mHeaders;
	std::weak_ptr<Account> mAccount;
};

} // namespace kestrova
