#pragma once

#include <QObject>
#include <QSharedPointer>
#include <kestrova/video_source_descriptor.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class VideoSourceDescriptorModel;

// What a call shares, on the UI side: a screen (its index in the application's screen list) or a window (its
// native handle), never both. Its model, on the SDK thread, holds the descriptor, or none until the first request.
// A write from the views is a request: the values change when the model's answer comes back.
class VideoSourceDescriptorCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(int screenSharingIndex READ getScreenSharingIndex WRITE lSetScreenIndex NOTIFY screenIndexChanged)
	Q_PROPERTY(qulonglong windowId READ getWindowId WRITE lSetWindowId NOTIFY windowIdChanged)
public:
	// SDK thread; the descriptor may be null.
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
	// The model's answers, on the UI thread. Each clears the other kind, so that at most one is set.
	void setScreenSharingDisplay(int index);
	void setWindowId(quint64 id);

signals:
	void windowIdChanged();
	void screenIndexChanged();
	void lSetWindowId(qulonglong windowId);
	void lSetScreenIndex(int index);

private:
	explicit VideoSourceDescriptorCore(const std::shared_ptr<kestrova::VideoSourceDescriptor> &descriptor);
	void setSelf(const QSharedPointer<VideoSourceDescriptorCore> &me);

	int mScreenSharingIndex = -1;
	quint64 mWindowId = 0;
	std::shared_ptr<VideoSourceDescriptorModel> mModel;
	QSharedPointer<SafeConnection<VideoSourceDescriptorCore, VideoSourceDescriptorModel>> mConnection;
	DECLARE_ABSTRACT_OBJECT
};
