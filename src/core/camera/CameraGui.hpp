#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <QString>
#include <QTimer>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

class CallGui;
class ParticipantDeviceGui;

// Draws nothing: what the item shows while the SDK has no renderer for it.
class CameraDummy : public QQuickFramebufferObject::Renderer {
public:
	~CameraDummy() override = default;
	void render() override;
	QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
	void synchronize(QQuickFramebufferObject *item) override;
};

// The item the SDK draws one video stream on: the local camera preview, a call's remote video or one conference
// device's video. Qt asks it for a renderer on the render thread; it takes one from the SDK (a placeholder when
// the SDK has none, then asks its view for a new item a second later) and tells the SDK to draw the stream into
// it. Every SDK call runs on the SDK thread; the ones this item waits for are bounded in time. It repaints when its
// renderer has something new to draw, at most every RepaintMs; with no new frame it does nothing.
class CameraGui : public QQuickFramebufferObject, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_MOC_INCLUDE("core/participant/ParticipantDeviceGui.hpp")
	Q_PROPERTY(CallGui *call READ getCallGui WRITE setCall NOTIFY callGuiChanged)
	Q_PROPERTY(ParticipantDeviceGui *participantDevice READ getParticipantDeviceGui WRITE setParticipantDevice NOTIFY
	               participantDeviceGuiChanged)
	Q_PROPERTY(bool isPreview READ getIsPreview WRITE setIsPreview NOTIFY isPreviewChanged)
	Q_PROPERTY(bool isReady READ getIsReady WRITE setIsReady NOTIFY isReadyChanged)
	Q_PROPERTY(QString qmlName READ getQmlName WRITE setQmlName NOTIFY qmlNameChanged)
public:
	// Where the renderer is handed: nothing yet, the core's preview, the call's video, the device's video.
	enum WindowIdLocation { None = -1, CorePreview = 0, CallLocation = 1, DeviceLocation = 2 };

	explicit CameraGui(QQuickItem *parent = nullptr);
	~CameraGui() override;

	Renderer *createRenderer() const override;
	Q_INVOKABLE void resetWindowId();

	CallGui *getCallGui() const;
	void setCall(CallGui *callGui);
	ParticipantDeviceGui *getParticipantDeviceGui() const;
	void setParticipantDevice(ParticipantDeviceGui *deviceGui);
	bool getIsPreview() const {
		return mIsPreview;
	}
	void setIsPreview(bool isPreview);
	bool getIsReady() const {
		return mIsReady;
	}
	void setIsReady(bool isReady);
	QString getQmlName() const {
		return mQmlName;
	}
	void setQmlName(const QString &name);
	int getWindowIdLocation() const {
		return mWindowIdLocation;
	}

	// The renderer has a new frame (UI thread): a repaint now, or once RepaintMs have passed since the last one.
	void onNewFrame();

	// "[CameraGui]: <qmlName> <message>"
	QString log() const override;

	// How long the UI or render thread waits for the SDK thread at most.
	static constexpr int SdkWaitMs = 2000;
	// The shortest time between two repaints (30 a second).
	static constexpr int RepaintMs = 1000 / 30;
	// Items that hold an entry in the renderer registry (for the tests: it never outgrows the items alive).
	static int registeredCount();
	// Items that keep the preview switched on.
	static int previewUserCount();

signals:
	void callGuiChanged(CallGui *callGui);
	void participantDeviceGuiChanged(ParticipantDeviceGui *participantDeviceGui);
	void isPreviewChanged(bool isPreview);
	void isReadyChanged(bool isReady);
	void qmlNameChanged();
	void requestNewRenderer();

private:
	void updateWindowIdLocation();
	void setWindowIdLocation(int location);
	void updateSDKRenderer(Renderer *renderer);
	// Stops the current source drawing into this item's renderer (and into nothing else).
	void detachFromSource();
	void applyRegisteredRenderer();
	void onCallStateChanged(KestrovaEnums::CallState state);
	// Counted: the SDK's preview is on while one item at least wants it.
	void usePreview(bool use);

	QTimer mRefreshTimer; // single shot: the repaint of a frame that came too early after the last
	QElapsedTimer mSinceRepaint;
	bool mIsPreview = false;
	bool mUsesPreview = false;
	bool mIsReady = false;
	QPointer<CallGui> mCallGui;
	QMetaObject::Connection mCallStateLink;
	QPointer<ParticipantDeviceGui> mParticipantDeviceGui;
	Renderer *mRenderer = nullptr;
	int mWindowIdLocation = None;
	QString mQmlName;

	DECLARE_ABSTRACT_OBJECT
};
