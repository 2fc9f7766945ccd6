// The conversations the side panels of a conversation describe (context property `panelsHelper`): groups of the
// default account, messages with their delivery states on given dates, shared files, refused participants.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QVariantList>
#include <kestrova/chat_room.hh>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <vector>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

class ChatPanelsTestHelper : public QObject {
	Q_OBJECT
public:
	// A group of the default account (of sip:me@sip.kestrova.example without one), this side an administrator,
	// with these participants in order, and "medias" pictures then "documents" PDFs received in its history and
	// downloaded, of 1234, 1235, ... bytes (nobody hears of them); as the views receive it. The room lives until
	// forgetRooms.
	Q_INVOKABLE QObject *group(const QStringList &participants, int medias = 0, int documents = 0) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, participants, medias, documents] {
			auto sdk = CoreModel::instance()->getCore();
			auto account = sdk->getDefaultAccount();
			kestrova::sim::ChatRoomShape shape;
			shape.group = true;
			shape.subject = "Team";
			shape.meAdmin = true;
			shape.local = account ? account->getParams()->getIdentityAddress()->asStringUriOnly()
			                      : std::string("sip:me@sip.kestrova.example");
			for (const auto &participant : participants)
				shape.participants.push_back(participant.toStdString());
			auto room = kestrova::sim::createChatRoom(sdk, shape);
			mRooms.push_back(room);
			const std::string from = shape.participants.empty() ? std::string() : shape.participants.front();
			// Files already here, as the panels judge a file by its path: the same two fixtures, many times.
			const std::string data = QUICK_TEST_SOURCE_DIR "/../data/chat/";
			for (int i = 0; i < medias + documents; ++i) {
				const bool media = i < medias;
				auto content = std::make_shared<kestrova::Content>();
				content->setType(media ? "image" : "application");
				content->setSubtype(media ? "png" : "pdf");
				content->setName((media ? "picture " : "paper ") + std::to_string(i) + (media ? ".png" : ".pdf"));
				content->setFilePath(data + (media ? "picture.png" : "paper.pdf"));
				content->setSize(size_t(1234 + i));
				kestrova::sim::createReceivedMessage(room, {content}, from);
			}
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}

	// The text sent from here in the conversation, then each participant's state as given in order ({"address",
	// "state" (a ChatMessage::State), "time" (a date; none: now)}); as the views receive the message once the
	// service has taken it and every state was reported.
	Q_INVOKABLE QObject *sentMessage(QObject *chatGui, const QString &text, const QVariantList &states) {
		auto room = roomOf(chatGui);
		if (!room) return nullptr;
		auto message = kvtest::runOn(App::getSdkThread()->getContextObject(), [room, text] {
			auto message = room->createMessageFromUtf8(text.toStdString());
			message->send();
			return message;
		});
		// The service takes it at an iteration of its own; the states come after.
		const bool taken = QTest::qWaitFor([message] {
			return kvtest::runOn(App::getSdkThread()->getContextObject(), [message] {
				return message->getState() != kestrova::ChatMessage::State::InProgress;
			});
		});
		if (!taken) qWarning("the service did not take the message");
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [message, states] {
			for (const QVariant &entry : states) {
				const QVariantMap state = entry.toMap();
				const QDateTime time = state.value("time").toDateTime();
				kestrova::sim::setParticipantImdnState(message, state.value("address").toString().toStdString(),
				                                       kestrova::ChatMessage::State(state.value("state").toInt()),
				                                       time.isValid() ? time_t(time.toSecsSinceEpoch()) : 0);
			}
			return ChatMessageCore::create(message);
		});
		return new ChatMessageGui(core);
	}

	// The participant at that address reports the message's state (a ChatMessage::State), dated now.
	Q_INVOKABLE void setState(QObject *messageGui, const QString &address, int state) {
		auto message = qobject_cast<ChatMessageGui *>(messageGui);
		auto model = message && message->getCore() ? message->getCore()->getModel() : nullptr;
		if (!model) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model, address, state] {
			kestrova::sim::setParticipantImdnState(model->getMonitor(), address.toStdString(),
			                                       kestrova::ChatMessage::State(state));
		});
	}

	// The service refuses to add that address to the conversation.
	Q_INVOKABLE void refuse(QObject *chatGui, const QString &address) {
		auto room = roomOf(chatGui);
		if (!room) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(),
		              [room, address] { kestrova::sim::refuseChatRoomParticipant(room, address.toStdString()); });
	}

	// The conversation's participants as the service holds them (URIs, in order), this side left out.
	Q_INVOKABLE QStringList serviceParticipants(QObject *chatGui) const {
		auto room = roomOf(chatGui);
		if (!room) return {};
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [room] {
			QStringList addresses;
			for (const auto &participant : room->getParticipants())
				if (participant && participant->getAddress())
					addresses << QString::fromStdString(participant->getAddress()->asStringUriOnly());
			return addresses;
		});
	}

	// The conversation's ephemeral lifetime as the service holds it.
	Q_INVOKABLE int serviceLifetime(QObject *chatGui) const {
		auto room = roomOf(chatGui);
		if (!room) return -1;
		return kvtest::runOn(App::getSdkThread()->getContextObject(),
		                     [room] { return int(room->getEphemeralLifetime()); });
	}

	// The group's side: a participant joins or leaves, or is made administrator or no longer (this side too, by
	// its own address); the views hear of it from the next iteration.
	Q_INVOKABLE void join(QObject *chatGui, const QString &address) {
		roomDo(chatGui, [address](const RoomP &room) { kestrova::sim::joinChatRoom(room, address.toStdString()); });
	}
	Q_INVOKABLE void leave(QObject *chatGui, const QString &address) {
		roomDo(chatGui, [address](const RoomP &room) { kestrova::sim::leaveChatRoom(room, address.toStdString()); });
	}
	Q_INVOKABLE void setAdmin(QObject *chatGui, const QString &address, bool admin) {
		roomDo(chatGui, [address, admin](const RoomP &room) {
			kestrova::sim::setChatRoomAdmin(room, address.toStdString(), admin);
		});
	}
	// The conversation's participants that the service holds as administrators (URIs), this side left out.
	Q_INVOKABLE QStringList serviceAdmins(QObject *chatGui) const {
		auto room = roomOf(chatGui);
		if (!room) return {};
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [room] {
			QStringList addresses;
			for (const auto &participant : room->getParticipants())
				if (participant && participant->isAdmin() && participant->getAddress())
					addresses << QString::fromStdString(participant->getAddress()->asStringUriOnly());
			return addresses;
		});
	}
	// A one-to-one conversation the party opened with the default account and wrote that text in: a room the
	// core's database keeps, as the views receive it.
	Q_INVOKABLE QObject *storedChat(const QString &from, const QString &text) {
		auto room = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, from, text] {
			auto room = kestrova::sim::openChatRoom(CoreModel::instance()->getCore(), from.toStdString(),
			                                        text.toStdString());
			if (room) mRooms.push_back(room);
			return room;
		});
		if (!room) return nullptr;
		const bool created = QTest::qWaitFor([room] {
			return kvtest::runOn(App::getSdkThread()->getContextObject(),
			                     [room] { return room->getState() == kestrova::ChatRoom::State::Created; });
		});
		if (!created) qWarning("the service did not create the room");
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [room] { return ChatCore::create(room); });
		return new ChatGui(core);
	}
	// The core's database refuses its writes (a history deletion among them), or takes them again.
	Q_INVOKABLE void failWrites(bool fail) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [fail] {
			kestrova::sim::setDatabaseFault(CoreModel::instance()->getCore(),
			                                fail ? kestrova::sim::DatabaseFault::FailingWrites
			                                     : kestrova::sim::DatabaseFault::None);
			return true;
		});
	}
	// The messages the service keeps in the conversation's history.
	Q_INVOKABLE int serviceHistorySize(QObject *chatGui) const {
		auto room = roomOf(chatGui);
		if (!room) return -1;
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [room] { return int(room->getHistorySize()); });
	}

	void forgetRooms() {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this] {
			mRooms.clear();
		});
	}

private:
	using RoomP = std::shared_ptr<kestrova::ChatRoom>;
	template <typename F> static void roomDo(QObject *chatGui, F work) {
		auto room = roomOf(chatGui);
		if (!room) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(), [room, work] {
			work(room);
			return true;
		});
	}
	static std::shared_ptr<kestrova::ChatRoom> roomOf(QObject *chatGui) {
		auto chat = qobject_cast<ChatGui *>(chatGui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		return model ? model->getMonitor() : nullptr;
	}

	std::vector<std::shared_ptr<kestrova::ChatRoom>> mRooms;
};
