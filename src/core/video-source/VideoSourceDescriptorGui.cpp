/*
 * Holds a shared core for the views: it is handed to them on construction and lets go of the core
 * on the main thread.
 */
#include "VideoSourceDescriptorGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorGui)

VideoSourceDescriptorGui::VideoSourceDescriptorGui(QSharedPointer<VideoSourceDescriptorCore> core)
    : mCore(std::move(core)) {
	Thread::handToViews(this);
}

VideoSourceDescriptorGui::~VideoSourceDescriptorGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCore.reset();
}
