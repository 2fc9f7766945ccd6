#include "VideoSourceDescriptorGui.hpp"

#include <QCoreApplication>
#include <QJSEngine>

DEFINE_ABSTRACT_OBJECT(VideoSourceDescriptorGui)

VideoSourceDescriptorGui::VideoSourceDescriptorGui(QSharedPointer<VideoSourceDescriptorCore> core)
    : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}
