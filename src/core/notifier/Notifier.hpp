#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <kestrova/call.hh>
#include <kestrova/chat_message.hh>
#include <kestrova/chat_room.hh>
#include <list>
#include <memory>
#include <mutex>

#include "tool/AbstractObject.hpp"

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;
class QScreen;

// The desktop notifications: small windows above the others, one on every screen, stacked upward from the
// bottom-right corner of each screen's available area, each removed after the time of its kind. Calls and
// messages are judged on the SDK thread (NotifierEvents.cpp); the windows live on the UI thread.
//
// The window contract: the view's root is a window with a map property `notificationData` (set once, when it is
// made) and a signal `deleteNotification(var)` it emits with itself to be removed; closing it removes it too. The
// window gets the dynamic properties "__timer" (its removal QTimer*) and "__valid" (set once it is removed).
class Notifier : public QObject, public AbstractObject {
	Q_OBJECT
public:
	enum NotificationType { ReceivedMessage = 0, ReceivedCall = 1 };
	// One kind of notification window: its view (under NotificationsFolder), how long it stays (s).
	struct Notification {
		QString filename;
		int timeout = 0;
		int type = 0;
		// A call's window always stays 30 s.
		int getTimeout() const {
			return type == 1 ? 30 : timeout;
		}
	};
	static const QHash<int, Notification> Notifications;
	static const QString NotificationsFolder;
	// Windows open at once, over every screen, from which a new request is refused.
	static constexpr int MaxNotifications = 5;

	// UI thread; the parent is the engine the windows are made in.
	explicit Notifier(QQmlEngine *engine);
	~Notifier() override;

	// UI thread: a window of the kind on every screen, showing the data; false when refused (too many open).
	bool showNotification(int type, const QVariantMap &data);
	// Windows made and not yet removed.
	int getInstanceCount() const;
	// The live windows, bottom first on each screen.
	QList<QQuickWindow *> getWindows() const;

	// SDK thread: decide whether the call or the messages are announced and shown, then post that to the UI thread.
	void notifyReceivedCall(const std::shared_ptr<kestrova::Call> &call);
	void notifyReceivedMessages(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                            const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages);

protected:
	bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
	void deleteNotificationOnTimeout(QVariant notification);
	void deleteNotification(QVariant notification);

private:
	// The number of windows made; -1 when refused.
	int createWindows(int type, const QVariantMap &data);
	QQuickWindow *createWindow(int type, QScreen *screen, const QVariantMap &data);
	static void createTimer(QObject *notifier, QObject *notification, int msec);
	// A shown object that owns one of the windows (a CallGui, a ChatGui) goes when no window was made for it.
	void showOwning(int type, QVariantMap data, const char *key, QObject *owned);
	// The view of that kind of notification, compiled at its first use; null for an unknown kind.
	QQmlComponent *component(int type);
	// Places the screen's live windows from the bottom up, none outside the available area.
	void restack(const QString &screenName);
	// The window leaves the count and its stack, once.
	bool forget(QObject *window);

	std::mutex mMutex; // serialises showing and removing
	int mInstanceCount = 0;
	// Per screen name, its live windows from the bottom up: a screen's stack is always made of live windows.
	QHash<QString, QList<QPointer<QQuickWindow>>> mStacks;
	QHash<QObject *, QString> mScreenOf; // the live windows and the screen of each
	QList<QQmlComponent *> mComponents;
	QPointer<QQmlEngine> mEngine;
	DECLARE_ABSTRACT_OBJECT
};
