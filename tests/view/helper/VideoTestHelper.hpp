// Video as the views' tests see it (context property `videoHelper`): the simulated media engine's native
// windows and patterns, whether the SDK draws the preview or a call, and the video surfaces alive.
#pragma once

#include <QColor>
#include <QObject>
#include <kestrova/core.hh>
#include <kestrova/sim.hh>

#include "app/App.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/camera/CameraGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

class VideoTestHelper : public QObject {
	Q_OBJECT
public:
	// The colour of the video pattern of a source with that label (see kestrova/sim.hh).
	Q_INVOKABLE QColor videoPatternColour(const QString &label) const {
		return QColor::fromRgb(QRgb(kestrova::sim::nativeWindowColour(label.toStdString())));
	}

	// The native video windows: made at all, how many are alive, how many times they drew.
	Q_INVOKABLE void setNativeWindowsAvailable(bool available) const {
		kestrova::sim::setNativeWindowsAvailable(available);
	}

	Q_INVOKABLE void setVideoFramesFlowing(bool flowing) const {
		kestrova::sim::setVideoFramesFlowing(flowing);
	}

	Q_INVOKABLE double nativeWindowRenderCount() const {
		return double(kestrova::sim::nativeWindowRenderCount());
	}

	Q_INVOKABLE double nativeWindowPatternCount() const {
		return double(kestrova::sim::nativeWindowPatternCount());
	}

	Q_INVOKABLE int nativeWindowCount() const {
		return int(kestrova::sim::nativeWindowCount());
	}

	Q_INVOKABLE bool previewEnabled() const {
		return invokeBlocking(App::getSdkThread()->getContextObject(),
		                      [] { return CoreModel::instance()->getCore()->videoPreviewEnabled(); });
	}

	// Whether the SDK draws the local preview into some window.
	Q_INVOKABLE bool previewDrawsVideo() const {
		return invokeBlocking(App::getSdkThread()->getContextObject(),
		                      [] { return CoreModel::instance()->getCore()->getNativePreviewWindowId() != nullptr; });
	}

	// Whether the SDK draws the call's video into some window.
	Q_INVOKABLE bool callDrawsVideo(QObject *callGui) const {
		auto *gui = qobject_cast<CallGui *>(callGui);
		auto model = gui && gui->getCore() ? gui->getCore()->getModel() : nullptr;
		if (!model) return false;
		return invokeBlocking(App::getSdkThread()->getContextObject(), [model] {
			auto call = model->getMonitor();
			return call && call->getNativeVideoWindowId() != nullptr;
		});
	}

	// The last frame of the window the call's video is drawn into (0: none yet, or no window).
	Q_INVOKABLE double callWindowFrame(QObject *callGui) const {
		auto *gui = qobject_cast<CallGui *>(callGui);
		auto model = gui && gui->getCore() ? gui->getCore()->getModel() : nullptr;
		if (!model) return 0;
		return double(invokeBlocking(App::getSdkThread()->getContextObject(), [model] {
			auto call = model->getMonitor();
			return call ? kestrova::sim::nativeWindowFrame(call->getNativeVideoWindowId()) : uint64_t(0);
		}));
	}

	Q_INVOKABLE int cameraRegistrySize() const {
		return CameraGui::registeredCount();
	}

	Q_INVOKABLE int cameraSdkWaitMs() const {
		return CameraGui::SdkWaitMs;
	}
};
