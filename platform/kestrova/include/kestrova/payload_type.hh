// A codec: one the core offers (Core::get*PayloadTypes) or one negotiated for a call; and the size of a video
// picture.
#pragma once

#include <memory>
#include <string>

namespace kestrova {

class Config;

class PayloadType {
public:
	PayloadType(std::string mimeType, int clockRate, int channels = 1)
	    : mMimeType(std::move(mimeType)), mClockRate(clockRate), mChannels(channels) {
	}
	PayloadType(std::string mimeType, int clockRate, std::string recvFmtp, std::string encoderDescription, bool enabled)
	    : mMimeType(std::move(mimeType)), mClockRate(clockRate), mChannels(1), mRecvFmtp(std::move(recvFmtp)),
	      mEncoderDescription(std::move(encoderDescription)), mEnabled(enabled) {
	}
	const std::string &getMimeType() const {
		return mMimeType;
	}
	// Hz.
	int getClockRate() const {
		return mClockRate;
	}
	int getChannels() const {
		return mChannels;
	}
	// The format parameters this side accepts when receiving.
	const std::string &getRecvFmtp() const {
		return mRecvFmtp;
	}
	const std::string &getEncoderDescription() const {
		return mEncoderDescription;
	}
	// Whether calls offer it from now on.
	bool enabled() const {
		return mEnabled;
	}
	// 0. A codec the core offers keeps its switch in the core's configuration, read back at the next start.
	int enable(bool enabled);
	// Where the switch is kept: the core does it for the codecs it offers. The stored value, when there is one,
	// replaces the built-in one.
	void keepIn(const std::shared_ptr<Config> &config, std::string section);

private:
	std::string mMimeType;
	int mClockRate;
	int mChannels;
	std::string mRecvFmtp;
	std::string mEncoderDescription;
	bool mEnabled = true;
	std::weak_ptr<Config> mConfig;
	std::string mConfigSection;
};

class VideoDefinition {
public:
	VideoDefinition(unsigned width, unsigned height, std::string name)
	    : mWidth(width), mHeight(height), mName(std::move(name)) {
	}
	unsigned getWidth() const {
		return mWidth;
	}
	unsigned getHeight() const {
		return mHeight;
	}
	const std::string &getName() const {
		return mName;
	}

private:
	unsigned mWidth, mHeight;
	std::string mName;
};

} // namespace kestrova
