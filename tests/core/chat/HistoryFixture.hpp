#pragma once

#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "app/AppFixture.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/ChatFilesFixture.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogList.hpp"
#include "model/chat/ChatModel.hpp"

// Conversations with a history of the past, and what the history lists show of them.
namespace kvtest {

// A one-to-one conversation with the peer (a new room each time), its past written by the simulated service.
inline QSharedPointer<ChatCore> pastConversation(const QString &peer, const kestrova::sim::PastConversation &past) {
	return onSdkThread([peer, past] {
		auto room = chatRoomWith(peer);
		kestrova::sim::writePastConversation(room, past);
		return ChatCore::create(room);
	});
}

inline kestrova::sim::PastConversation messages(int count, std::function<std::string(int)> text = {}) {
	kestrova::sim::PastConversation past;
	past.messages = count;
	past.text = std::move(text);
	return past;
}

// SDK thread: the conversation's room.
inline std::shared_ptr<kestrova::ChatRoom> roomOf(const QSharedPointer<ChatCore> &chat) {
	return chat->getModel()->getMonitor();
}

// The record of the room's newest history event, made as the conversation makes it.
inline QSharedPointer<EventLogCore> newestEventOf(const QSharedPointer<ChatCore> &chat) {
	return onSdkThread([chat] {
		auto room = roomOf(chat);
		auto events = room->getHistoryEvents(1);
		return events.empty() ? nullptr : EventLogCore::create(events.back(), room);
	});
}

// What the rows show: a message's text, a notice's line, "call" for a call.
inline QString rowText(const QSharedPointer<EventLogCore> &core) {
	if (!core) return QStringLiteral("<none>");
	if (auto message = core->getChatMessageCore()) return message->getText();
	if (core->getCallHistoryCore()) return QStringLiteral("call");
	return core->getEventDetails();
}

inline QStringList rowTexts(const EventLogList &list) {
	QStringList out;
	for (int row = 0; row < list.getCount(); ++row)
		out << rowText(list.getAt<EventLogCore>(row));
	return out;
}

// "message <from>" down to "message <to>", as rows newest first show them.
inline QStringList messagesFromTo(int from, int to) {
	QStringList out;
	for (int i = from; i >= to; --i)
		out << QStringLiteral("message %1").arg(i);
	return out;
}

// Sets the page size and the conversation, and waits for the reload's end.
inline bool show(EventLogList &list, const QSharedPointer<ChatCore> &chat, int step) {
	QSignalSpy updated(&list, &EventLogList::modelUpdated);
	list.setDisplayItemsStep(step);
	list.setChatCore(chat);
	return QTest::qWaitFor([&updated] { return updated.count() >= 1; }, 10000) && !list.isUpdating();
}

} // namespace kvtest
