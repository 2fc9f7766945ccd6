#include "VideoSourceDescriptorCore.hpp"

#include <QJSEngine>
#include <utility>

#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorCore)

QSharedPointer<VideoSourceDescriptorCore>
VideoSourceDescriptorCore::create(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	QSharedPointer<VideoSourceDescriptorCore> core(new VideoSourceDescriptorCore(descriptor), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

VideoSourceDescriptorCore::VideoSourceDescriptorCore(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	Thread::checkSdkThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mModel = Utils::makeQObject_ptr<VideoSourceDescriptorModel>(descriptor);
	mScreenSharingIndex = mModel->getScreenSharingIndex();
	// A display's handle is its index, not a window.
	mWindowId = mScreenSharingIndex >= 0 ? 0 : mModel->getWindowId();
}

VideoSourceDescriptorCore::~VideoSourceDescriptorCore() = default;

void VideoSourceDescriptorCore::setSelf(const QSharedPointer<VideoSourceDescriptorCore> &me) {
	using M = VideoSourceDescriptorModel;
	using C = VideoSourceDescriptorCore;
	mConnection = SafeConnection<C, M>::create(me, mModel);
	mConnection->relayToModel(&C::lSetScreenIndex, &M::setScreenSharingDisplay);
	mConnection->relayToModel(&C::lSetWindowId, [](M *model, qulonglong windowId) {
		model->setScreenSharingWindow(reinterpret_cast<void *>(windowId));
	});
	mConnection->relayToCore(
	    &M::videoDescriptorChanged,
	    [](M *model) { return std::make_pair(model->getWindowId(), model->getScreenSharingIndex()); },
	    [](C *core, const std::pair<qulonglong, int> &choice) {
		    core->setWindowId(choice.first);
		    core->setScreenSharingIndex(choice.second);
	    });
}

void VideoSourceDescriptorCore::setWindowId(qulonglong windowId) {
	if (windowId != 0) setScreenSharingIndex(-1);
	if (mWindowId == windowId) return;
	mWindowId = windowId;
	emit windowIdChanged();
}

void VideoSourceDescriptorCore::setScreenSharingIndex(int index) {
	if (index >= 0) setWindowId(0);
	if (mScreenSharingIndex == index) return;
	mScreenSharingIndex = index;
	emit screenSharingIndexChanged();
}
