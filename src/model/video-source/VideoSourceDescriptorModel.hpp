#pragma once

#include <QObject>
#include <kestrova/video_source_descriptor.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// What a call sends as video (a camera, a screen, a window), on the SDK thread; null for the core's camera.
// A display is named by its screen index, a window by its native handle.
class VideoSourceDescriptorModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit VideoSourceDescriptorModel(std::shared_ptr<kestrova::VideoSourceDescriptor> descriptor = nullptr);
	~VideoSourceDescriptorModel() override;

	const std::shared_ptr<kestrova::VideoSourceDescriptor> &getDescriptor() const {
		return mDesc;
	}
	std::shared_ptr<kestrova::VideoSourceDescriptor> getVideoSourceDescriptor() const {
		return mDesc;
	}

	// -1 unless a display is described.
	int getScreenSharingIndex() const;
	// The handle whatever is described: for a display, its index.
	qulonglong getWindowId() const;
	void *getScreenSharing() const;
	KestrovaEnums::VideoSourceScreenSharingType getScreenSharingType() const;
	bool isScreenSharing() const;

	void setScreenSharingDisplay(int index);
	void setScreenSharingWindow(void *window);
	void setWindowId(qulonglong windowId);

	std::shared_ptr<kestrova::VideoSourceDescriptor> mDesc;

signals:
	void videoDescriptorChanged();

private:
	void ensureDescriptor();

	int mScreenIndex = -1;
	DECLARE_ABSTRACT_OBJECT
};
