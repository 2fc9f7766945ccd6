#pragma once

#include <QHash>
#include <QObject>
#include <kestrova/call.hh>
#include <kestrova/chat_message.hh>
#include <kestrova/chat_room.hh>
#include <list>
#include <memory>

#include "tool/AbstractObject.hpp"

// Desktop notifications of incoming calls and messages. Asked on the SDK thread, shown on the UI thread.
class Notifier : public QObject, public AbstractObject {
	Q_OBJECT
public:
	enum NotificationType { ReceivedMessage = 0, ReceivedCall = 1 };
	// One kind of notification window: its view (under the notifications folder), how long it stays (s).
	struct Notification {
		QString filename;
		int timeout = 0;
		int type = 0;
	};
	static const QHash<int, Notification> Notifications;

	explicit Notifier(QObject *parent = nullptr);

	void notifyReceivedCall(const std::shared_ptr<kestrova::Call> &call);
	void notifyReceivedMessages(const std::shared_ptr<kestrova::ChatRoom> &room,
	                            const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages);

signals:
	void callNotified();
	void messagesNotified(int count);

private:
	DECLARE_ABSTRACT_OBJECT
};
