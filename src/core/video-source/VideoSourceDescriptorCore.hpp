#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/video_source_descriptor.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class VideoSourceDescriptorModel;

// What a call sends as video, on the UI side; its model (on the SDK thread) holds the descriptor, or none for
// the core's camera. The screen-sharing page edits the choice here: a screen index or a window id, at most one
// of them set.
class VideoSourceDescriptorCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(int screenSharingIndex READ getScreenSharingIndex NOTIFY screenSharingIndexChanged)
	Q_PROPERTY(qulonglong windowId READ getWindowId NOTIFY windowIdChanged)
public:
	// SDK thread; never null.
	static QSharedPointer<VideoSourceDescriptorCore> create(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor);
	~VideoSourceDescriptorCore() override;

	std::shared_ptr<VideoSourceDescriptorModel> getModel() const {
		return mModel;
	}
	int getScreenSharingIndex() const {
		return mScreenSharingIndex;
	}
	qulonglong getWindowId() const {
		return mWindowId;
	}
	// The model's answers, on the UI thread: the window first, the index last, so that a display wins.
	void setWindowId(qulonglong windowId);
	void setScreenSharingIndex(int index);

signals:
	void screenSharingIndexChanged();
	void windowIdChanged();
	void lSetScreenIndex(int index);
	void lSetWindowId(qulonglong windowId);

private:
	explicit VideoSourceDescriptorCore(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor);
	void setSelf(const QSharedPointer<VideoSourceDescriptorCore> &me);

	std::shared_ptr<VideoSourceDescriptorModel> mModel;
	QSharedPointer<SafeConnection<VideoSourceDescriptorCore, VideoSourceDescriptorModel>> mConnection;
	int mScreenSharingIndex = -1;
	qulonglong mWindowId = 0;
	DECLARE_ABSTRACT_OBJECT
};
