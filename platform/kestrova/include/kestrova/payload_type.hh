// A codec as negotiated for a call, and the size of a video picture.
#pragma once

#include <string>

namespace kestrova {

class PayloadType {
public:
	PayloadType(std::string mimeType, int clockRate, int channels = 1)
	    : mMimeType(std::move(mimeType)), mClockRate(clockRate), mChannels(channels) {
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

private:
	std::string mMimeType;
	int mClockRate;
	int mChannels;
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
