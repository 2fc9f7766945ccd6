#include "CameraGui.hpp"

#include <QDebug>
#include <QHash>
#include <mutex>
#include <QOpenGLFramebufferObject>
#include <atomic>
#include <kestrova/call.hh>
#include <kestrova/core.hh>
#include <kestrova/participant_device.hh>
#include <memory>

#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/participant/ParticipantDeviceModel.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/WaitedCall.hpp"

DEFINE_ABSTRACT_OBJECT(CameraGui)

namespace {

// The renderer createRenderer obtained for each item alive; an item's entry goes with it.
std::mutex gRegistryMutex;
QHash<const CameraGui *, QQuickFramebufferObject::Renderer *> gRegistry;

// What a renderer's hand-over holds once the item that asked for it stopped waiting.
char gAbandonedMark;
void *const Abandoned = &gAbandonedMark;

// Items that keep the SDK's preview on.
std::mutex gPreviewMutex;
int gPreviewUsers = 0;

// Told by the SDK's video thread of a renderer's new frames, for as long as the renderer lives, which may be longer
// than its item: the item is reached on the UI thread only, through a guard, and one post at a time is in flight.
struct FrameRelay {
	std::atomic<bool> posted{false};
	QPointer<CameraGui> item; // UI thread
};

// On the SDK thread, as the renderer is made.
void listenToFrames(void *windowId, const std::shared_ptr<FrameRelay> &relay) {
	kestrova::Core::setNativeWindowFrameListener(windowId, [relay]() {
		if (relay->posted.exchange(true)) return;
		Thread::postToUi([relay]() {
			relay->posted = false;
			if (relay->item) relay->item->onNewFrame();
		});
	});
}

// Runs work on the SDK thread and waits for it, at most CameraGui::SdkWaitMs; false when it did not run in time
// (it may still run later: it must hold what it uses).
bool onSdkWaiting(const std::function<void()> &work) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return false;
	const auto outcome = WaitedCall::run(coreModel.get(), work, CameraGui::SdkWaitMs);
	if (outcome != WaitedCall::Outcome::Done)
		qWarning().noquote() << "[CameraGui] The SDK thread did not answer in time";
	return outcome == WaitedCall::Outcome::Done;
}

void enablePreview(bool enable) {
	qDebug().noquote() << "[CameraGui]" << (enable ? "Activation" : "Deactivation");
	onSdkWaiting([enable]() {
		if (auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr) core->enableVideoPreview(enable);
	});
}

std::shared_ptr<CallModel> callModelOf(const CallGui *gui) {
	auto core = gui ? gui->getCore() : nullptr;
	return core ? core->getModel() : nullptr;
}

std::shared_ptr<ParticipantDeviceModel> deviceModelOf(const ParticipantDeviceGui *gui) {
	auto core = gui ? gui->getCore() : nullptr;
	return core ? core->getModel() : nullptr;
}

} // namespace

void CameraDummy::render() {
}

QOpenGLFramebufferObject *CameraDummy::createFramebufferObject(const QSize &size) {
	return new QOpenGLFramebufferObject(size, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D);
}

void CameraDummy::synchronize(QQuickFramebufferObject *) {
}

CameraGui::CameraGui(QQuickItem *parent) : QQuickFramebufferObject(parent) {
	Thread::checkMainThread(getClassName());
	setMirrorVertically(true);
	mRefreshTimer.setSingleShot(true);
	connect(&mRefreshTimer, &QTimer::timeout, this, [this]() {
		mSinceRepaint.start();
		update();
	});
}

void CameraGui::onNewFrame() {
	if (mRefreshTimer.isActive()) return;
	const qint64 since = mSinceRepaint.isValid() ? mSinceRepaint.elapsed() : RepaintMs;
	if (since >= RepaintMs) {
		mSinceRepaint.start();
		update();
	} else {
		mRefreshTimer.start(int(RepaintMs - since));
	}
}

CameraGui::~CameraGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mRefreshTimer.stop();
	if (mIsPreview) usePreview(false);
	setWindowIdLocation(None);
	std::lock_guard locker(gRegistryMutex);
	gRegistry.remove(this);
}

int CameraGui::registeredCount() {
	std::lock_guard locker(gRegistryMutex);
	return int(gRegistry.size());
}

int CameraGui::previewUserCount() {
	std::lock_guard locker(gPreviewMutex);
	return gPreviewUsers;
}

QString CameraGui::log() const {
	return QStringLiteral("[%1]: %2").arg(getClassName(), QStringLiteral("%1 %2").arg(mQmlName, QStringLiteral("%1")));
}

CallGui *CameraGui::getCallGui() const {
	return mCallGui;
}

ParticipantDeviceGui *CameraGui::getParticipantDeviceGui() const {
	return mParticipantDeviceGui;
}

void CameraGui::setCall(CallGui *callGui) {
	if (mCallGui == callGui) return;
	// By its handle: the previous call's handle may be gone already.
	disconnect(mCallStateLink);
	// The previous call stops drawing here before the next one is handed the renderer.
	const bool wasCall = mWindowIdLocation == CallLocation;
	if (wasCall) detachFromSource();
	mCallGui = callGui;
	if (callGui) {
		if (auto core = callGui->getCore())
			mCallStateLink = connect(core, &CallCore::stateChanged, this, &CameraGui::onCallStateChanged);
	}
	qDebug().noquote() << log().arg(QStringLiteral("Set Call")) << callGui;
	emit callGuiChanged(callGui);
	updateWindowIdLocation();
	if (wasCall && mWindowIdLocation == CallLocation) updateSDKRenderer(mRenderer);
}

void CameraGui::setParticipantDevice(ParticipantDeviceGui *deviceGui) {
	if (mParticipantDeviceGui == deviceGui) return;
	const bool wasDevice = mWindowIdLocation == DeviceLocation;
	if (wasDevice) detachFromSource();
	mParticipantDeviceGui = deviceGui;
	qDebug().noquote() << log().arg(QStringLiteral("Set Device")) << deviceGui;
	emit participantDeviceGuiChanged(deviceGui);
	updateWindowIdLocation();
	if (wasDevice && mWindowIdLocation == DeviceLocation) updateSDKRenderer(mRenderer);
}

void CameraGui::setIsPreview(bool isPreview) {
	if (mIsPreview == isPreview) return;
	mIsPreview = isPreview;
	usePreview(isPreview);
	updateWindowIdLocation();
	update();
	emit isPreviewChanged(isPreview);
}

void CameraGui::usePreview(bool use) {
	if (mUsesPreview == use) return;
	mUsesPreview = use;
	bool change = false;
	{
		std::lock_guard locker(gPreviewMutex);
		gPreviewUsers += use ? 1 : -1;
		change = use ? gPreviewUsers == 1 : gPreviewUsers == 0;
	}
	// Switched on by the first user, off by the last; the others only count.
	if (change) enablePreview(use);
}

void CameraGui::setIsReady(bool isReady) {
	if (mIsReady == isReady) return;
	qDebug().noquote() << log().arg(QStringLiteral("Set IsReady")) << (isReady ? "true" : "false");
	mIsReady = isReady;
	emit isReadyChanged(isReady);
}

void CameraGui::setQmlName(const QString &name) {
	if (mQmlName == name) return;
	mQmlName = name;
	emit qmlNameChanged();
}

void CameraGui::updateWindowIdLocation() {
	// Another party's device is drawn from its own stream, also with the call given: the call's stream of a
	// conference is not that party's picture.
	const bool remoteDevice =
	    mParticipantDeviceGui && mParticipantDeviceGui->getCore() && !mParticipantDeviceGui->getCore()->isLocal();
	int location = CorePreview;
	if (mIsPreview) location = CorePreview;
	else if (remoteDevice) location = DeviceLocation;
	else if (mCallGui) location = CallLocation;
	setWindowIdLocation(location);
}

void CameraGui::setWindowIdLocation(int location) {
	if (mWindowIdLocation == location) return;
	qDebug().noquote() << log().arg(QStringLiteral("Update Window Id location from %2 to %3").arg(mWindowIdLocation).arg(location));
	detachFromSource();
	mWindowIdLocation = location;
	updateSDKRenderer(mRenderer);
}

void CameraGui::resetWindowId() {
	updateSDKRenderer(nullptr);
}

// Another item may have been handed the same source since (the later hand-over wins): only this item's own
// renderer is taken back, so that leaving a source never blanks another item showing it.
void CameraGui::detachFromSource() {
	if (!mRenderer) return;
	qDebug().noquote() << log().arg(QStringLiteral("Detach Qt Renderer from SDK")) << mRenderer;
	void *mine = mRenderer;
	switch (mWindowIdLocation) {
		case CorePreview: {
			// The preview has one output: another item still showing it gets it back.
			void *other = nullptr;
			{
				std::lock_guard locker(gRegistryMutex);
				for (auto it = gRegistry.cbegin(); it != gRegistry.cend(); ++it)
					if (it.key() != this && it.value() && it.key()->mWindowIdLocation == CorePreview &&
					    it.key()->mRenderer == it.value())
						other = it.value();
			}
			onSdkWaiting([mine, other]() {
				auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
				if (core && core->getNativePreviewWindowId() == mine) core->setNativePreviewWindowId(other);
			});
			break;
		}
		case CallLocation:
			if (auto model = callModelOf(mCallGui))
				Thread::postToSdk([model, mine]() {
					auto call = model->getMonitor();
					if (call && call->getNativeVideoWindowId() == mine) call->setNativeVideoWindowId(nullptr);
				});
			break;
		case DeviceLocation:
			if (auto model = deviceModelOf(mParticipantDeviceGui))
				Thread::postToSdk([model, mine]() {
					auto device = model->getMonitor();
					if (device && device->getNativeVideoWindowId() == mine) device->setNativeVideoWindowId(nullptr);
				});
			break;
		default:
			break;
	}
}

void CameraGui::updateSDKRenderer(Renderer *renderer) {
	qDebug().noquote() << log().arg(QStringLiteral("Apply Qt Renderer to SDK")) << renderer;
	void *windowId = renderer;
	switch (mWindowIdLocation) {
		case CorePreview:
			qInfo().noquote() << "[Camera] (" << mQmlName << ") Camera to CorePreview";
			onSdkWaiting([windowId]() {
				if (auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr)
					core->setNativePreviewWindowId(windowId);
			});
			break;
		case CallLocation: {
			auto model = callModelOf(mCallGui);
			if (!model) break;
			qInfo().noquote() << "[Camera] (" << mQmlName << ") Camera to CallModel";
			Thread::postToSdk([model, windowId]() {
				if (auto call = model->getMonitor()) call->setNativeVideoWindowId(windowId);
			});
			break;
		}
		case DeviceLocation: {
			auto model = deviceModelOf(mParticipantDeviceGui);
			if (!model) break;
			qInfo().noquote() << "[Camera] (" << mQmlName << ") Camera to ParticipantDevice";
			Thread::postToSdk([model, windowId]() {
				if (auto device = model->getMonitor()) device->setNativeVideoWindowId(windowId);
			});
			break;
		}
		default:
			break;
	}
}

QQuickFramebufferObject::Renderer *CameraGui::createRenderer() const {
	qDebug().noquote() << log().arg(QStringLiteral("CreateRenderer"));
	const int location = mWindowIdLocation;
	const QString name = mQmlName;
	// What the SDK thread needs, taken now while the UI thread waits for this one; shared, as a wait that ran out
	// leaves the work to run later. The renderer made is handed over through result. Once the waiter gave up
	// (result holds Abandoned) nothing is made: a renderer nobody takes could never be freed, since only Qt's
	// scene graph may delete one.
	auto result = std::make_shared<std::atomic<void *>>(nullptr);
	auto wanted = [result]() { return result->load() != Abandoned; };
	// Made while the UI thread waits for the scene graph: the item cannot go meanwhile.
	auto relay = std::make_shared<FrameRelay>();
	relay->item = const_cast<CameraGui *>(this);
	auto handOver = [result, relay](void *made) {
		void *expected = nullptr;
		if (!made) return;
		if (result->compare_exchange_strong(expected, made)) listenToFrames(made, relay);
		else qWarning() << "[CameraGui] A renderer came just as its item stopped waiting: it stays unused";
	};
	std::function<void()> request;
	if (location == CorePreview) {
		qInfo().noquote() << "[Camera] (" << name << ") Camera create from Preview";
		request = [wanted, handOver]() {
			auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
			if (core && wanted()) handOver(core->createNativePreviewWindowId(nullptr));
		};
	} else if (location == CallLocation) {
		auto model = callModelOf(mCallGui);
		if (model && model->getMonitor()) {
			qInfo().noquote() << "[Camera] (" << name << ") Camera create from CallModel";
			request = [wanted, handOver, model]() {
				auto call = model->getMonitor();
				if (call && wanted()) handOver(call->createNativeVideoWindowId());
			};
		}
	} else if (location == DeviceLocation) {
		auto model = deviceModelOf(mParticipantDeviceGui);
		if (model && model->getMonitor()) {
			qInfo().noquote() << "[Camera] (" << name << ") Camera create from ParticipantDeviceModel";
			request = [wanted, handOver, model]() {
				auto device = model->getMonitor();
				if (device && wanted()) handOver(device->createNativeVideoWindowId());
			};
		}
	}
	// After a wait that ran out the item shows the placeholder, unless the renderer came meanwhile.
	if (request) onSdkWaiting(request);
	auto *renderer = static_cast<Renderer *>(result->exchange(Abandoned));
	{
		std::lock_guard locker(gRegistryMutex);
		gRegistry.insert(this, renderer);
	}
	// The follow-ups are timed on the item's own thread, in this order; they die with the item.
	auto *self = const_cast<CameraGui *>(this);
	const bool ready = renderer != nullptr;
	Thread::postToUi(self, [self, ready]() {
		QTimer::singleShot(1, self, &CameraGui::applyRegisteredRenderer);
		QTimer::singleShot(1, self, [self, ready]() { self->setIsReady(ready); });
		if (!ready) QTimer::singleShot(1000, self, &CameraGui::requestNewRenderer);
	});
	if (renderer) return renderer;
	qInfo().noquote() << log().arg(QStringLiteral("(%1) Setting Camera to Dummy, %2").arg(name).arg(location));
	return new CameraDummy();
}

void CameraGui::applyRegisteredRenderer() {
	{
		std::lock_guard locker(gRegistryMutex);
		mRenderer = gRegistry.value(this, nullptr);
	}
	// Handed over without the registry's lock: the preview's hand-over waits for the SDK thread.
	updateSDKRenderer(mRenderer);
}

void CameraGui::onCallStateChanged(KestrovaEnums::CallState state) {
	if (mWindowIdLocation != CorePreview || state != KestrovaEnums::CallState::Connected || mIsReady) return;
	qDebug().noquote() << log().arg(QStringLiteral("Request new renderer because of not being Ready on CallState as Connected"));
	emit requestNewRenderer();
}
