// The program's desktop notifications as the view tests see them (context property `notifierHelper`): the
// windows of the application's notifier, their timers, and calls and messages of the simulated service that
// raise them.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <kestrova/call.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/content.hh>
#include <kestrova/core.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <vector>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/notifier/Notifier.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

class NotifierTestHelper : public QObject {
	Q_OBJECT
public:
	// Windows made and not yet removed, and the live ones, bottom first on each screen.
	Q_INVOKABLE int count() const {
		auto notifier = App::instance()->getNotifier();
		return notifier ? notifier->getInstanceCount() : -1;
	}
	Q_INVOKABLE QVariantList windows() const {
		QVariantList found;
		if (auto notifier = App::instance()->getNotifier())
			for (QQuickWindow *window : notifier->getWindows())
				found << QVariant::fromValue(static_cast<QObject *>(window));
		return found;
	}
	// A request of that kind (0 message, 1 call) with these data; false when refused. The windows' timers are
	// held: a test on a busy machine may outlast a message's 10 s, and fires a timer itself where it means to.
	Q_INVOKABLE bool show(int type, const QVariantMap &data) const {
		auto notifier = App::instance()->getNotifier();
		const bool shown = notifier && notifier->showNotification(type, data);
		holdTimers();
		return shown;
	}
	Q_INVOKABLE void holdTimers() const {
		if (auto notifier = App::instance()->getNotifier())
			for (QQuickWindow *window : notifier->getWindows())
				if (auto timer = window->property("__timer").value<QTimer *>()) timer->stop();
	}
	// The window's removal timer: its interval (-1 without one), and its time-out now.
	Q_INVOKABLE int timerInterval(QObject *window) const {
		auto timer = window ? window->property("__timer").value<QTimer *>() : nullptr;
		return timer ? timer->interval() : -1;
	}
	Q_INVOKABLE void fireTimer(QObject *window) const {
		if (auto timer = window ? window->property("__timer").value<QTimer *>() : nullptr) timer->start(0);
	}
	// The view's own request to go, as the notifier hears it.
	Q_INVOKABLE void requestDeletion(QObject *window) const {
		if (window)
			QMetaObject::invokeMethod(window, "deleteNotification", Q_ARG(QVariant, QVariant::fromValue(window)));
	}
	// The removal timer's own call, as its time-out makes it.
	Q_INVOKABLE void timeOut(QObject *window) const {
		if (auto notifier = App::instance()->getNotifier())
			notifier->deleteNotificationOnTimeout(QVariant::fromValue(window));
	}
	Q_INVOKABLE bool removed(QObject *window) const {
		return window && window->property("__valid").isValid();
	}
	// The data the window shows, and one of its items by name.
	Q_INVOKABLE QVariantMap dataOf(QObject *window) const {
		QVariant data = window ? window->property("notificationData") : QVariant();
		if (data.metaType() == QMetaType::fromType<QJSValue>()) data = data.value<QJSValue>().toVariant();
		return data.toMap();
	}
	Q_INVOKABLE QObject *itemOf(QObject *window, const QString &name) const {
		return window ? window->findChild<QQuickItem *>(name) : nullptr;
	}
	// The available area of the screen that shows the window, on the desktop's coordinates.
	Q_INVOKABLE QRect areaOf(QObject *window) const {
		auto quick = qobject_cast<QQuickWindow *>(window);
		return quick && quick->screen() ? quick->screen()->availableGeometry() : QRect();
	}
	Q_INVOKABLE int screenCount() const {
		return int(QGuiApplication::screens().size());
	}
	// What the screens show, as one picture of the whole desktop, saved at that path.
	Q_INVOKABLE QImage grabDesktop(const QString &path) const {
		QScreen *screen = QGuiApplication::primaryScreen();
		const QImage image = screen ? screen->grabWindow(0).toImage() : QImage();
		if (!path.isEmpty()) image.save(path);
		return image;
	}
	Q_INVOKABLE QColor pixel(const QImage &image, int x, int y) const {
		return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
	}

	// A call from the address rings (the meeting's subject when given), and the notifier hears of it as the
	// application's link to the core tells it (the runner's application has no such link).
	Q_INVOKABLE void ring(const QString &from, const QString &subject = QString()) {
		onSdk([this, from, subject] {
			auto call =
			    kestrova::sim::receiveCall(CoreModel::instance()->getCore(), from.toStdString(), subject.toStdString());
			mCalls.push_back(call);
			App::instance()->withNotifier([&call](Notifier *notifier) { notifier->notifyReceivedCall(call); });
		});
	}
	// A message from the peer reaches a conversation with it; the notifier hears of it the same way.
	Q_INVOKABLE void receiveMessage(const QString &peer, const QString &text) {
		onSdk([this, peer, text] {
			auto room = kestrova::sim::createChatRoom(CoreModel::instance()->getCore(), peer.toStdString());
			auto content = std::make_shared<kestrova::Content>();
			content->setType("text");
			content->setSubtype("plain");
			content->setUtf8Text(text.toStdString());
			auto message = kestrova::sim::createReceivedMessage(room, {content});
			mRooms.push_back(room);
			App::instance()->withNotifier(
			    [&room, &message](Notifier *notifier) { notifier->notifyReceivedMessages(room, {message}); });
		});
	}
	// The calls rung here end, as their callers hang up.
	Q_INVOKABLE void hangUpAll() {
		onSdk([this] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &call : mCalls)
				if (call->getState() != kestrova::Call::State::Released)
					kestrova::sim::endCall(core, call, kestrova::Call::Status::Missed);
			mCalls.clear();
		});
	}
	// What the helper holds of the SDK thread goes there.
	void forget() {
		onSdk([this] {
			mCalls.clear();
			mRooms.clear();
		});
	}

private:
	template <class F>
	static void onSdk(F f) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [f]() mutable {
			f();
			return true;
		});
	}
	// SDK thread only.
	std::vector<std::shared_ptr<kestrova::Call>> mCalls;
	std::vector<std::shared_ptr<kestrova::ChatRoom>> mRooms;
};
