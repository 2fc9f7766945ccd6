#include "VideoSourceDescriptorModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorModel)

VideoSourceDescriptorModel::VideoSourceDescriptorModel(std::shared_ptr<kestrova::VideoSourceDescriptor> descriptor)
    : mDesc(std::move(descriptor)) {
	Thread::checkSdkThread(getClassName());
}

VideoSourceDescriptorModel::~VideoSourceDescriptorModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}
