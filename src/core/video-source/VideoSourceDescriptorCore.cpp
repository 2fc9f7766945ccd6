/*
 * Mirrors on the UI thread what a model on the SDK thread says is shared. Requests from the views
 * travel through the safe connection to the model; its videoDescriptorChanged answer comes back as
 * one pair, and only then do the stored values change and their signals fire.
 */
#include "VideoSourceDescriptorCore.hpp"

#include <QJSEngine>
#include <utility>

#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorCore)

namespace {

// What the core takes from its model: a display's handle is its index, never a window, so a shared display
// reads window id 0 and no change signal carries the index as a window id.
std::pair<quint64, int> readChoice(const VideoSourceDescriptorModel *model) {
	const quint64 windowId = model->getWindowId();
	const int index = model->getScreenSharingIndex();
	return {index >= 0 ? 0 : windowId, index};
}

} // namespace

QSharedPointer<VideoSourceDescriptorCore>
VideoSourceDescriptorCore::create(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	QSharedPointer<VideoSourceDescriptorCore> core(new VideoSourceDescriptorCore(descriptor), &::deleteLater);
	// The connection needs a shared pointer to the core, so it is set up after construction.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

VideoSourceDescriptorCore::VideoSourceDescriptorCore(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	Thread::checkSdkThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mModel = Utils::makeQObject_ptr<VideoSourceDescriptorModel>(descriptor);
	// These first values are set without signals: nothing is connected to the new core yet.
	std::tie(mWindowId, mScreenSharingIndex) = readChoice(mModel.get());
}

VideoSourceDescriptorCore::~VideoSourceDescriptorCore() {
	mConnection.reset();
	mModel.reset();
}

void VideoSourceDescriptorCore::setSelf(const QSharedPointer<VideoSourceDescriptorCore> &me) {
	using M = VideoSourceDescriptorModel;
	using C = VideoSourceDescriptorCore;
	mConnection = SafeConnection<C, M>::create(me, mModel);
	// The handle crosses threads as a plain integer and becomes a pointer again on the model's
	// side.
	mConnection->relayToModel(&C::lSetWindowId, [](M *model, qulonglong windowId) {
		model->setScreenSharingWindow(reinterpret_cast<void *>(windowId));
	});
	mConnection->relayToModel(&C::lSetScreenIndex, &M::setScreenSharingDisplay);
	// Read where the descriptor lives; applied window first, display last, so that a display wins.
	mConnection->relayToCore(&M::videoDescriptorChanged, [](M *model) { return readChoice(model); },
	                         [](C *core, const std::pair<quint64, int> &choice) {
		                         // With screen 1 shared, the pair (77, -1) stores window 77 and
		                         // clears the screen; the second call then finds -1 and returns.
		                         core->setWindowId(choice.first);
		                         core->setScreenSharingDisplay(choice.second);
	                         });
}

void VideoSourceDescriptorCore::setScreenSharingDisplay(int index) {
	Thread::checkMainThread(log().arg(QStringLiteral("setScreenSharingDisplay(int)")));
	if (index == mScreenSharingIndex) return;
	mScreenSharingIndex = index;
	// The index is stored before the window is cleared, and setWindowId(0) does not call back, so
	// the two setters cannot loop.
	if (index >= 0 && mWindowId != 0) setWindowId(0);
	emit screenIndexChanged();
}

void VideoSourceDescriptorCore::setWindowId(quint64 id) {
	Thread::checkMainThread(log().arg(QStringLiteral("setWindowId(quint64)")));
	if (id == mWindowId) return;
	mWindowId = id;
	if (id != 0 && mScreenSharingIndex >= 0) setScreenSharingDisplay(-1);
	emit windowIdChanged();
}
