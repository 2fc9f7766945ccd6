#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/video_source_descriptor.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class VideoSourceDescriptorModel;

// What a call sends as video, on the UI side; its model (on the SDK thread) holds the descriptor, or none for
// the core's camera.
class VideoSourceDescriptorCore : public QObject, public AbstractObject {
	Q_OBJECT
public:
	// SDK thread; never null.
	static QSharedPointer<VideoSourceDescriptorCore> create(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor);
	~VideoSourceDescriptorCore() override;

	std::shared_ptr<VideoSourceDescriptorModel> getModel() const {
		return mModel;
	}

private:
	explicit VideoSourceDescriptorCore(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor);

	std::shared_ptr<VideoSourceDescriptorModel> mModel;
	DECLARE_ABSTRACT_OBJECT
};
