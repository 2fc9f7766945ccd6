#pragma once

#include <QObject>
#include <QSharedPointer>

#include "VideoSourceDescriptorCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of a call's screen-sharing source; the QML engine owns it, and it keeps its core alive.
class VideoSourceDescriptorGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(VideoSourceDescriptorCore *core READ getCore CONSTANT FINAL)
public:
	explicit VideoSourceDescriptorGui(QSharedPointer<VideoSourceDescriptorCore> core = nullptr);
	~VideoSourceDescriptorGui() override;
	VideoSourceDescriptorCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<VideoSourceDescriptorCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
