#include "VideoSourceDescriptorCore.hpp"

#include <QJSEngine>

#include "model/video-source/VideoSourceDescriptorModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorCore)

QSharedPointer<VideoSourceDescriptorCore>
VideoSourceDescriptorCore::create(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	QSharedPointer<VideoSourceDescriptorCore> core(new VideoSourceDescriptorCore(descriptor), &::deleteLater);
	Thread::moveToUiThread(core.get());
	return core;
}

VideoSourceDescriptorCore::VideoSourceDescriptorCore(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor) {
	Thread::checkSdkThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mModel = Utils::makeQObject_ptr<VideoSourceDescriptorModel>(descriptor);
}

VideoSourceDescriptorCore::~VideoSourceDescriptorCore() = default;
