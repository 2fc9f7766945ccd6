// What a call sends as video: a camera, an image, another call, or a shared screen, window or area.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kestrova/enums.hh"

namespace kestrova {

class VideoSourceDescriptor {
public:
	enum class Type {
		Unknown = 0,
		Call = 1,
		Camera = 2,
		Image = 3,
		ScreenSharing = 4,
	};

	std::shared_ptr<VideoSourceDescriptor> clone() const {
		return std::make_shared<VideoSourceDescriptor>(*this);
	}
	Type getType() const {
		return mType;
	}
	void setCameraId(const std::string &id) {
		mType = Type::Camera;
		mCameraId = id;
	}
	const std::string &getCameraId() const {
		return mCameraId;
	}
	void setImage(const std::string &path) {
		mType = Type::Image;
		mImage = path;
	}
	const std::string &getImage() const {
		return mImage;
	}
	// What is shared: a display's index, or a window's native handle, by the sharing type.
	void setScreenSharing(VideoSourceScreenSharingType type, intptr_t handle) {
		mType = Type::ScreenSharing;
		mScreenSharingType = type;
		mScreenSharing = handle;
	}
	VideoSourceScreenSharingType getScreenSharingType() const {
		return mScreenSharingType;
	}
	intptr_t getScreenSharing() const {
		return mScreenSharing;
	}

private:
	Type mType = Type::Unknown;
	std::string mCameraId;
	std::string mImage;
	VideoSourceScreenSharingType mScreenSharingType = VideoSourceScreenSharingType::Display;
	intptr_t mScreenSharing = 0;
};

} // namespace kestrova
