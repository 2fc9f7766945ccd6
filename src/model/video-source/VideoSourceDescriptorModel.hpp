#pragma once

#include <QObject>
#include <kestrova/video_source_descriptor.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// What a call sends as video (a camera, a screen, a window), on the SDK thread; null for the core's camera.
class VideoSourceDescriptorModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit VideoSourceDescriptorModel(std::shared_ptr<kestrova::VideoSourceDescriptor> descriptor = nullptr);
	~VideoSourceDescriptorModel() override;

	const std::shared_ptr<kestrova::VideoSourceDescriptor> &getDescriptor() const {
		return mDesc;
	}

	std::shared_ptr<kestrova::VideoSourceDescriptor> mDesc;

private:
	DECLARE_ABSTRACT_OBJECT
};
