/*
 * Wraps an SDK video source descriptor and lets a display or a window be chosen as the source of
 * screen sharing. The descriptor may be null at first: the getters then answer with fixed values,
 * and the setters create one on demand. A display's index is kept beside the descriptor, while a
 * window is read back from the descriptor itself. Each change made by the setters is announced
 * with videoDescriptorChanged. Construction and destruction are checked to happen on the SDK
 * thread.
 */
#include "VideoSourceDescriptorModel.hpp"

#include <kestrova/factory.hh>

#include "tool/DesktopTools.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorModel)

VideoSourceDescriptorModel::VideoSourceDescriptorModel(std::shared_ptr<kestrova::VideoSourceDescriptor> descriptor)
    : mDesc(std::move(descriptor)) {
	Thread::checkSdkThread(getClassName());
	// An existing display descriptor holds a native value, which is translated to an index once,
	// here; later indexes come from setScreenSharingDisplay.
	if (mDesc && mDesc->getScreenSharingType() == kestrova::VideoSourceScreenSharingType::Display)
		mScreenIndex = DesktopTools::getDisplayIndex(reinterpret_cast<void *>(mDesc->getScreenSharing()));
}

VideoSourceDescriptorModel::~VideoSourceDescriptorModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

int VideoSourceDescriptorModel::getScreenSharingIndex() const {
	// The type is tested on each read because mScreenIndex outlives a switch to a window: after
	// display 2 and then a window, the field still holds 2 but the answer is -1.
	if (!mDesc || mDesc->getScreenSharingType() != kestrova::VideoSourceScreenSharingType::Display) return -1;
	return mScreenIndex;
}

qulonglong VideoSourceDescriptorModel::getWindowId() const {
	// The raw value is returned whatever the sharing type, so it is a window only when
	// getScreenSharingType says Window.
	return mDesc ? qulonglong(mDesc->getScreenSharing()) : 0;
}

void *VideoSourceDescriptorModel::getScreenSharing() const {
	return mDesc ? reinterpret_cast<void *>(mDesc->getScreenSharing()) : nullptr;
}

KestrovaEnums::VideoSourceScreenSharingType VideoSourceDescriptorModel::getScreenSharingType() const {
	// Without a descriptor the type reads as Display, while getScreenSharingIndex gives -1; the
	// index shows that nothing is chosen.
	return KestrovaEnums::fromSdk(mDesc ? mDesc->getScreenSharingType()
	                                    : kestrova::VideoSourceScreenSharingType::Display);
}

bool VideoSourceDescriptorModel::isScreenSharing() const {
	return mDesc && mDesc->getType() == kestrova::VideoSourceDescriptor::Type::ScreenSharing;
}

void VideoSourceDescriptorModel::ensureDescriptor() {
	if (!mDesc) mDesc = kestrova::Factory::get()->createVideoSourceDescriptor();
}

// The same display again still updates and tells: the call may have to take it again.
void VideoSourceDescriptorModel::setScreenSharingDisplay(int index) {
	ensureDescriptor();
	mScreenIndex = index;
	mDesc->setScreenSharing(kestrova::VideoSourceScreenSharingType::Display, intptr_t(index));
	emit videoDescriptorChanged();
}

// Choosing the window already shared changes nothing and emits nothing, unlike the display setter.
// A descriptor created here is always filled and announced, even for a null window.
void VideoSourceDescriptorModel::setScreenSharingWindow(void *window) {
	if (!mDesc) ensureDescriptor();
	else if (mDesc->getScreenSharingType() == kestrova::VideoSourceScreenSharingType::Window &&
	         mDesc->getScreenSharing() == reinterpret_cast<intptr_t>(window))
		return;
	mDesc->setScreenSharing(kestrova::VideoSourceScreenSharingType::Window, reinterpret_cast<intptr_t>(window));
	emit videoDescriptorChanged();
}

void VideoSourceDescriptorModel::setWindowId(qulonglong windowId) {
	if (windowId != getWindowId()) setScreenSharingWindow(reinterpret_cast<void *>(windowId));
}
