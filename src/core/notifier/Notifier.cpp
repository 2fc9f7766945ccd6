#include "Notifier.hpp"

DEFINE_ABSTRACT_OBJECT(Notifier)

Notifier::Notifier(QObject *parent) : QObject(parent) {
}

const QHash<int, Notifier::Notification> Notifier::Notifications = {
    {Notifier::ReceivedMessage, {QStringLiteral("NotificationReceivedMessage.qml"), 10, 0}},
    {Notifier::ReceivedCall, {QStringLiteral("NotificationReceivedCall.qml"), 30, 1}},
};

void Notifier::notifyReceivedCall(const std::shared_ptr<kestrova::Call> &call) {
	if (!call) return;
	emit callNotified();
}

void Notifier::notifyReceivedMessages(const std::shared_ptr<kestrova::ChatRoom> &room,
                                      const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages) {
	if (!room || messages.empty()) return;
	emit messagesNotified(int(messages.size()));
}
