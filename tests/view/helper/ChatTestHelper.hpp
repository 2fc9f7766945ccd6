// Conversations of the simulated service as the views receive them (context property `chatHelper`).
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QMimeDatabase>
#include <QObject>
#include <QVariantList>
#include <chrono>
#include <thread>
#include <kestrova/chat_room.hh>
#include <kestrova/conference.hh>
#include <kestrova/participant.hh>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Thread.hpp"

class ChatTestHelper : public QObject {
	Q_OBJECT
public:
	// A conversation with the peer, as the views receive it, whose voice-recording messages take delayMs to
	// make and fail when asked to.
	Q_INVOKABLE QObject *voiceChat(const QString &peer, int delayMs, bool fail) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [peer, delayMs, fail] {
			auto room = kestrova::sim::createChatRoom(CoreModel::instance()->getCore(), peer.toStdString());
			kestrova::sim::setVoiceRecordingOutcome(room, std::chrono::milliseconds(delayMs), fail);
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}

	// A group conversation of this side (`local`, not an administrator) with these participants in order, as the
	// views receive it; the handle holds the room.
	Q_INVOKABLE QObject *groupChat(const QString &local, const QStringList &participants) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [local, participants] {
			kestrova::sim::ChatRoomShape shape;
			shape.group = true;
			shape.subject = "Team";
			shape.local = local.toStdString();
			for (const auto &participant : participants)
				shape.participants.push_back(participant.toStdString());
			return ChatCore::create(kestrova::sim::createChatRoom(CoreModel::instance()->getCore(), shape));
		});
		return new ChatGui(core);
	}

	// A message of the conversation with the peer ("group:" and an address: a group with that participant), as
	// the views receive it, with these contents in this order:
	// {"text": t}; {"file": path[, "size": bytes]}, a local file as attached to one's own message (of that
	// size as the message tells it); {"voice": path}, a voice
	// recording of 3 s in that file; {"received": path}, that
	// file's bytes on the service, not downloaded; {"calendar": {subject, description, start, minutes,
	// participants (a count), state (0 new, 1 updated, 2 cancelled)}}, the meeting's iCalendar invitation.
	// The conversation lives until forgetRooms: a message keeps no hold on it.
	Q_INVOKABLE QObject *message(const QString &peer, bool outgoing, const QVariantList &contents) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, peer, outgoing, contents] {
			// "group:" and an address: a group with that participant.
			const bool group = peer.startsWith("group:");
			kestrova::sim::ChatRoomShape shape;
			shape.group = true;
			shape.subject = "Team";
			shape.participants = {peer.mid(6).toStdString()};
			auto core = CoreModel::instance()->getCore();
			auto room = group ? kestrova::sim::createChatRoom(core, shape)
			                  : kestrova::sim::createChatRoom(core, peer.toStdString());
			mRooms.push_back(room);
			std::list<std::shared_ptr<kestrova::Content>> parts;
			for (const QVariant &entry : contents)
				parts.push_back(makeContent(entry.toMap()));
			std::shared_ptr<kestrova::ChatMessage> message;
			if (outgoing) {
				message = room->createEmptyMessage();
				for (const auto &part : parts)
					part->isFile() ? message->addFileContent(part) : message->addContent(part);
			} else {
				message = kestrova::sim::createReceivedMessage(room, parts);
				kestrova::sim::deliverChatMessages(room, {message});
			}
			return ChatMessageCore::create(message);
		});
		return new ChatMessageGui(core);
	}

	// A message of the conversation with the peer, as message() makes it, shaped by: "from" (its writer in a
	// group, the peer's address after "group:" otherwise), "replyTo" (it answers a message of that text, received
	// from "repliedFrom" or, when that is empty, sent from here), "replyGone" (it answers a message that is not
	// available), "forward", "ephemeral" (the conversation's lifetime in seconds, so that the message has one).
	Q_INVOKABLE QObject *shapedMessage(const QString &peer, bool outgoing, const QString &text, const QVariantMap &shape) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, peer, outgoing, text, shape] {
			const bool group = peer.startsWith("group:");
			const std::string address = group ? peer.mid(6).toStdString() : peer.toStdString();
			const std::string from = shape.value("from").toString().toStdString();
			auto sdk = CoreModel::instance()->getCore();
			kestrova::sim::ChatRoomShape roomShape = shapeOf(group, address);
			const std::string repliedFrom = shape.value("repliedFrom").toString().toStdString();
			if (group && !from.empty() && from != address) roomShape.participants.push_back(from);
			if (group && !repliedFrom.empty() && repliedFrom != address && repliedFrom != from)
				roomShape.participants.push_back(repliedFrom);
			auto room = kestrova::sim::createChatRoom(sdk, roomShape);
			mRooms.push_back(room);
			if (const int lifetime = shape.value("ephemeral").toInt(); lifetime > 0) {
				room->setEphemeralLifetime(lifetime);
				room->enableEphemeral(true);
			}
			std::string repliedId;
			if (shape.contains("replyTo")) {
				const std::string repliedFrom = shape.value("repliedFrom").toString().toStdString();
				const std::string repliedText = shape.value("replyTo").toString().toStdString();
				std::shared_ptr<kestrova::ChatMessage> replied;
				if (repliedFrom.empty()) {
					replied = room->createMessageFromUtf8(repliedText);
					replied->send();
				} else {
					replied = kestrova::sim::receiveChatMessage(room, repliedText, {}, repliedFrom);
				}
				repliedId = replied->getMessageId();
			}
			if (shape.value("replyGone").toBool()) repliedId = "gone";
			auto content = std::make_shared<kestrova::Content>();
			content->setType("text");
			content->setSubtype("plain");
			content->setUtf8Text(text.toStdString());
			std::shared_ptr<kestrova::ChatMessage> message;
			if (outgoing) {
				message = room->createEmptyMessage();
				message->addContent(content);
				kestrova::sim::setMessageOrigin(message, repliedId, shape.value("forward").toBool());
			} else {
				message = kestrova::sim::createReceivedMessage(room, {content}, group && from.empty() ? address : from);
				kestrova::sim::setMessageOrigin(message, repliedId, shape.value("forward").toBool());
				kestrova::sim::deliverChatMessages(room, {message});
			}
			return ChatMessageCore::create(message);
		});
		return new ChatMessageGui(core);
	}

	// A conversation with the peer ("group:" and an address: a group with that participant) whose history holds
	// a past conversation (kestrova::sim::PastConversation: "messages", "unread", "noticeEvery", "callEvery",
	// "texts" the texts by index), then the received messages of "after" in order (unread), each a list of contents
	// as message() takes them, a map {"contents": list, "reply": true, "reactions": [bodies]}, such a message
	// answering the message of "after" before it and reacted to by the peer, or a map {"subject": s}, a change of
	// subject; as the views receive it.
	Q_INVOKABLE QObject *history(const QString &peer, const QVariantMap &spec) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, peer, spec] {
			const bool group = peer.startsWith("group:");
			auto sdk = CoreModel::instance()->getCore();
			auto room = kestrova::sim::createChatRoom(
			    sdk, shapeOf(group, group ? peer.mid(6).toStdString() : peer.toStdString()));
			mRooms.push_back(room);
			kestrova::sim::PastConversation past;
			past.messages = spec.value("messages").toInt();
			past.unread = spec.value("unread").toInt();
			past.noticeEvery = spec.value("noticeEvery").toInt();
			past.callEvery = spec.value("callEvery").toInt();
			past.start = time_t(QDateTime::currentSecsSinceEpoch() - 60 * (past.messages + 1));
			const QStringList texts = spec.value("texts").toStringList();
			if (!texts.isEmpty())
				past.text = [texts](int i) {
					return i < texts.size() && !texts.at(i).isEmpty() ? texts.at(i).toStdString()
					                                                  : "message " + std::to_string(i);
				};
			if (past.messages > 0) kestrova::sim::writePastConversation(room, past);
			const std::string from = group ? peer.mid(6).toStdString() : std::string();
			std::shared_ptr<kestrova::ChatMessage> previous;
			for (const QVariant &entry : spec.value("after").toList()) {
				const QVariantMap shaped = entry.toMap();
				if (entry.typeId() == QMetaType::QVariantMap && shaped.contains("contents")) {
					std::list<std::shared_ptr<kestrova::Content>> parts;
					for (const QVariant &part : shaped.value("contents").toList())
						parts.push_back(makeContent(part.toMap()));
					auto message = kestrova::sim::createReceivedMessage(room, parts, from);
					if (shaped.value("reply").toBool() && previous)
						kestrova::sim::setMessageOrigin(message, previous->getMessageId(), false);
					for (const QVariant &body : shaped.value("reactions").toList())
						kestrova::sim::receiveReaction(message, peer.toStdString(), body.toString().toStdString());
					previous = message;
					continue;
				}
				// A map: a change of subject, which nobody hears of.
				if (entry.typeId() == QMetaType::QVariantMap) {
					// A second of its own, so that the history orders it between the messages around it.
					nextSecond();
					kestrova::sim::NoticeSpec notice;
					notice.type = kestrova::EventLog::Type::ConferenceSubjectChanged;
					notice.subject = entry.toMap().value("subject").toString().toStdString();
					notice.creationTime = time_t(QDateTime::currentSecsSinceEpoch());
					kestrova::sim::addNotice(room, notice);
					nextSecond();
					continue;
				}
				std::list<std::shared_ptr<kestrova::Content>> parts;
				for (const QVariant &part : entry.toList())
					parts.push_back(makeContent(part.toMap()));
				// In the history, unheard of: the list reads it at its load, not as a new message meanwhile.
				previous = kestrova::sim::createReceivedMessage(room, parts, from);
			}
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}

	// A party reacts to the message (an empty body withdraws its reaction); the core hears it from the next
	// iteration.
	Q_INVOKABLE void react(QObject *gui, const QString &from, const QString &body) const {
		auto message = qobject_cast<ChatMessageGui *>(gui);
		auto model = message && message->getCore() ? message->getCore()->getModel() : nullptr;
		if (!model) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model, from, body] {
			kestrova::sim::receiveReaction(model->getMonitor(), from.toStdString(), body.toStdString());
			return true;
		});
	}

	// A notice of a conversation's history, as the history list hands it to the views: in a group with the peer
	// or in a one-to-one conversation with it, of the type (kestrova::EventLog::Type's value) and the "participant",
	// "faultyDevice", "subject", "security" (the security event's type), "lifetime" and "time" (a date) given.
	Q_INVOKABLE QObject *notice(const QString &peer, bool group, int type, const QVariantMap &spec) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, peer, group, type, spec] {
			auto sdk = CoreModel::instance()->getCore();
			auto room = kestrova::sim::createChatRoom(sdk, shapeOf(group, peer.toStdString()));
			mRooms.push_back(room);
			kestrova::sim::NoticeSpec notice;
			notice.type = kestrova::EventLog::Type(type);
			notice.participant = spec.value("participant").toString().toStdString();
			notice.faultyDevice = spec.value("faultyDevice").toString().toStdString();
			notice.subject = spec.value("subject").toString().toStdString();
			notice.security = kestrova::EventLog::SecurityEventType(spec.value("security").toInt());
			notice.ephemeralLifetime = spec.value("lifetime").toInt();
			if (spec.contains("time")) notice.creationTime = time_t(spec.value("time").toDateTime().toSecsSinceEpoch());
			return EventLogCore::create(kestrova::sim::addNotice(room, notice), room);
		});
		return new EventLogGui(core);
	}

	// A party of the conversation starts or stops writing.
	Q_INVOKABLE void composing(QObject *gui, const QString &from, bool composing) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model, from, composing] {
			kestrova::sim::receiveComposing(model->getMonitor(), from.toStdString(), composing);
			return true;
		});
	}

	// The process's resident memory, in KiB (the benchmarks' measure of what rows cost).
	Q_INVOKABLE double residentKiB() const {
		QFile status(QStringLiteral("/proc/self/status"));
		if (!status.open(QIODevice::ReadOnly)) return -1;
		for (const QByteArray &line : status.readAll().split('\n'))
			if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
		return -1;
	}

	// A conversation of the default account, as the service keeps it, made before a list loads it (nobody hears
	// of it): spec holds "peer" (an address), or "group" true with "subject" and "participants"; "muted",
	// "ephemeral", "encrypted"; "unread", that many texts received first; "last", the last message: "contents"
	// as message() takes them, "outgoing", "reply" or "forward" (of a message sent before it), and "state" (a
	// ChatMessage::State the service then reports of an outgoing one). The room lives until forgetRooms; its
	// number for startComposing is the return value.
	Q_INVOKABLE int listRoom(const QVariantMap &spec) {
		auto message = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, spec] {
			auto core = CoreModel::instance()->getCore();
			auto account = core->getDefaultAccount();
			kestrova::sim::ChatRoomShape shape;
			shape.local = account ? account->getParams()->getIdentityAddress()->asStringUriOnly() : std::string();
			shape.group = spec.value("group").toBool();
			shape.encrypted = spec.value("encrypted").toBool();
			if (shape.group) {
				shape.subject = spec.value("subject").toString().toStdString();
				for (const QString &participant : spec.value("participants").toStringList())
					shape.participants.push_back(participant.toStdString());
			} else {
				shape.peer = spec.value("peer").toString().toStdString();
			}
			auto room = kestrova::sim::createChatRoom(core, shape);
			mRooms.push_back(room);
			if (spec.value("muted").toBool()) room->setMuted(true);
			if (spec.value("ephemeral").toBool()) room->enableEphemeral(true);
			for (int i = 0; i < spec.value("unread").toInt(); ++i)
				kestrova::sim::receiveChatMessage(room, "unread " + std::to_string(i));
			std::shared_ptr<kestrova::ChatMessage> last;
			if (spec.contains("last")) {
				const QVariantMap entry = spec.value("last").toMap();
				std::list<std::shared_ptr<kestrova::Content>> parts;
				for (const QVariant &content : entry.value("contents").toList())
					parts.push_back(makeContent(content.toMap()));
				if (entry.value("outgoing").toBool()) {
					auto before = entry.value("reply").toBool() || entry.value("forward").toBool()
					                  ? kestrova::sim::createChatMessage(room, "before", true)
					                  : nullptr;
					last = entry.value("reply").toBool()     ? room->createReplyMessage(before)
					       : entry.value("forward").toBool() ? room->createForwardMessage(before)
					                                         : room->createEmptyMessage();
					for (const auto &part : parts)
						part->isFile() ? last->addFileContent(part) : last->addContent(part);
					last->send();
				} else {
					last = kestrova::sim::createReceivedMessage(room, parts);
					kestrova::sim::deliverChatMessages(room, {last});
				}
			}
			return last && last->isOutgoing() && spec.value("last").toMap().contains("state") ? last : nullptr;
		});
		const int number = int(mRooms.size()) - 1;
		if (!message) return number;
		// Once the service has taken it (Delivered), it reports the state asked for.
		const auto state = kestrova::ChatMessage::State(spec.value("last").toMap().value("state").toInt());
		const bool taken = QTest::qWaitFor([message] {
			return kvtest::runOn(App::getSdkThread()->getContextObject(), [message] {
				return message->getState() != kestrova::ChatMessage::State::InProgress;
			});
		});
		if (!taken) qWarning("the service did not take the message");
		kvtest::runOn(App::getSdkThread()->getContextObject(),
		              [message, state] { kestrova::sim::setChatMessageState(message, state); });
		return number;
	}
	// The party at that address starts writing in the room of listRoom's number.
	Q_INVOKABLE void startComposing(int room, const QString &from) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this, room, from] {
			kestrova::sim::receiveComposing(mRooms.at(size_t(room)), from.toStdString(), true);
		});
	}

	// count conversations of the default account with sip:<prefix>N@sip.example.org, each with a text received, in
	// one turn of the SDK thread (nobody hears of them).
	Q_INVOKABLE void listRooms(const QString &prefix, int count) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this, prefix, count] {
			auto core = CoreModel::instance()->getCore();
			kestrova::sim::ChatRoomShape shape;
			shape.local = core->getDefaultAccount()->getParams()->getIdentityAddress()->asStringUriOnly();
			for (int i = 0; i < count; ++i) {
				shape.peer = "sip:" + prefix.toStdString() + std::to_string(i) + "@sip.example.org";
				auto room = kestrova::sim::createChatRoom(core, shape);
				kestrova::sim::PastConversation past;
				past.messages = 2;
				kestrova::sim::writePastConversation(room, past);
				mRooms.push_back(room);
			}
		});
	}
	// A conversation of the default account with the peer that no list holds yet, as the views receive one.
	Q_INVOKABLE QObject *unlistedChat(const QString &peer) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, peer] {
			auto sdk = CoreModel::instance()->getCore();
			kestrova::sim::ChatRoomShape shape;
			shape.local = sdk->getDefaultAccount()->getParams()->getIdentityAddress()->asStringUriOnly();
			shape.peer = peer.toStdString();
			auto room = kestrova::sim::createChatRoom(sdk, shape);
			mRooms.push_back(room);
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}

	// A one-to-one conversation of an account of another SIP server (the network back end's: it registers at a
	// loopback port nobody serves), with the peer, as the views receive it. endNetworkChats takes it back.
	Q_INVOKABLE QObject *networkChat(const QString &identity, const QString &peer) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, identity, peer] {
			kestrova::sim::serveEveryDomain(false);
			auto sdk = CoreModel::instance()->getCore();
			auto params = sdk->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse(identity.toStdString()));
			params->setServerAddress(kestrova::Address::parse("sip:127.0.0.1:9;transport=tcp"));
			auto account = sdk->createAccount(params);
			sdk->addAccount(account);
			mNetworkAccounts.push_back(account);
			kestrova::sim::ChatRoomShape shape;
			shape.capabilities =
			    int(kestrova::ChatRoom::Capabilities::Basic) | int(kestrova::ChatRoom::Capabilities::OneToOne);
			shape.local = identity.toStdString();
			shape.peer = peer.toStdString();
			auto room = kestrova::sim::createChatRoom(sdk, shape);
			mRooms.push_back(room);
			mNetworkRoom = room;
			return ChatCore::create(room);
		});
		return new ChatGui(core);
	}
	// A message of the peer received in the last conversation networkChat made.
	Q_INVOKABLE QObject *networkMessage(const QString &text) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, text] {
			auto message = kestrova::sim::createReceivedMessage(mNetworkRoom, {makeContent({{"text", text}})});
			kestrova::sim::deliverChatMessages(mNetworkRoom, {message});
			return ChatMessageCore::create(message);
		});
		return new ChatMessageGui(core);
	}
	Q_INVOKABLE void endNetworkChats() {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this] {
			auto sdk = CoreModel::instance()->getCore();
			for (const auto &account : mNetworkAccounts)
				sdk->removeAccount(account);
			mNetworkAccounts.clear();
			mNetworkRoom.reset();
			kestrova::sim::serveEveryDomain(true);
			return true;
		});
	}

	// The conversations of message() go, on the thread that owns them, and the group calls kept.
	void forgetRooms() {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this] {
			mRooms.clear();
			QObject::disconnect(mConferenceWatch);
			mConferences->clear();
		});
	}

	// Received files are downloaded into a folder of the run's own, empty at first.
	Q_INVOKABLE QString useNewDownloadFolder() {
		mFolders.push_back(std::make_unique<QTemporaryDir>());
		const QString folder = mFolders.back()->path();
		kvtest::runOn(App::getSdkThread()->getContextObject(),
		              [folder] { SettingsModel::instance()->setDownloadFolder(folder); });
		return folder;
	}
	// The last invitation the party sent, in any of the user's conversations with it, as the views receive it;
	// null when there is none (the service files an invitation in the conversation its account parameters
	// find, which need not be the one a view looked up).
	Q_INVOKABLE QObject *lastInvitationFrom(const QString &peer) const {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [peer]() -> QSharedPointer<ChatMessageCore> {
			auto address = kestrova::Address::parse(peer.toStdString());
			std::shared_ptr<kestrova::ChatMessage> found;
			for (const auto &room : CoreModel::instance()->getCore()->getChatRooms()) {
				if (!room->getPeerAddress() || !room->getPeerAddress()->weakEqual(address)) continue;
				for (const auto &message : room->getHistory())
					for (const auto &content : message->getContents())
						if (content->isIcalendar() && (!found || message->getTime() >= found->getTime())) found = message;
			}
			return found ? ChatMessageCore::create(found) : nullptr;
		});
		return core ? new ChatMessageGui(core) : nullptr;
	}
	// The remote addresses of the calls of the service's core, as placed.
	Q_INVOKABLE QStringList callAddresses() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] {
			QStringList addresses;
			for (const auto &call : CoreModel::instance()->getCore()->getCalls())
				addresses << QString::fromStdString(call->getRemoteAddress()->asStringUriOnly());
			return addresses;
		});
	}
	// An application-wide override cursor is set.
	Q_INVOKABLE bool hasOverrideCursor() const {
		return QGuiApplication::overrideCursor() != nullptr;
	}

	// How the service answers the conversations created from now on (kestrova::sim::ChatRoomCreation's value:
	// 0 created, 1 failed, 2 left pending, 3 refused).
	Q_INVOKABLE void setChatRoomCreation(int creation) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [creation] {
			kestrova::sim::setChatRoomCreation(CoreModel::instance()->getCore(), kestrova::sim::ChatRoomCreation(creation));
			return true;
		});
	}
	// The service moves the handle's conversation to that state (a kestrova::ChatRoom::State value).
	// The peer writes that text into the handle's conversation, heard as a new message.
	Q_INVOKABLE void receive(QObject *gui, const QString &text) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model, text] {
			auto room = model->getMonitor();
			auto message = kestrova::sim::createReceivedMessage(room, {makeContent({{"text", text}})});
			kestrova::sim::deliverChatMessages(room, {message});
			return true;
		});
	}
	Q_INVOKABLE void setChatState(QObject *gui, int state) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return;
		kvtest::runOn(App::getSdkThread()->getContextObject(), [model, state] {
			kestrova::sim::setChatRoomState(model->getMonitor(), kestrova::ChatRoom::State(state));
			return true;
		});
	}
	// The handle's own message is sent, and the service refuses it with that SIP answer (a kestrova::Reason value,
	// the status code and its phrase), as a server refuses a network account's message; false when it could not.
	Q_INVOKABLE bool refuse(QObject *gui, int reason, int code, const QString &phrase) const {
		auto message = qobject_cast<ChatMessageGui *>(gui);
		auto model = message && message->getCore() ? message->getCore()->getModel() : nullptr;
		if (!model) return false;
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [model, reason, code, phrase] {
			model->getMonitor()->send();
			return kestrova::sim::refuseChatMessage(model->getMonitor(), kestrova::Reason(reason), code,
			                                        phrase.toStdString());
		});
	}
	// The conversations of the service's core with that subject, each as the list of its participants' addresses
	// (URI only), in the order they were made.
	Q_INVOKABLE QVariantList roomsWithSubject(const QString &subject) const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [subject] {
			QVariantList rooms;
			for (const auto &room : CoreModel::instance()->getCore()->getChatRooms()) {
				if (QString::fromStdString(room->getSubject()) != subject || !room->isGroup()) continue;
				QStringList addresses;
				for (const auto &participant : room->getParticipants())
					addresses << QString::fromStdString(participant->getAddress()->asStringUriOnly());
				rooms << addresses;
			}
			return rooms;
		});
	}
	// The messages of the handle's conversation, oldest first, each as {"text", "files" (names), "replyTo" (the
	// answered message's id, empty for none), "id"}.
	Q_INVOKABLE QVariantList sentMessages(QObject *gui) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return {};
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [model] {
			QVariantList out;
			for (const auto &message : model->getMonitor()->getHistory()) {
				QString text;
				QStringList files;
				for (const auto &content : message->getContents()) {
					if (content->isText()) text += QString::fromStdString(content->getUtf8Text());
					else if (content->isFile() || content->isFileTransfer()) files << QString::fromStdString(content->getName());
				}
				out << QVariantMap{{"text", text},
				                   {"files", files},
				                   {"outgoing", message->isOutgoing()},
				                   {"replyTo", QString::fromStdString(message->getReplyMessageId())},
				                   {"id", QString::fromStdString(message->getMessageId())}};
			}
			return out;
		});
	}

	// From now on the group calls the core creates are kept (the earlier ones forgotten), and these parties ring
	// when called or invited; groupCalls lists the calls as {"subject", "parties" (the invited addresses, URI
	// only)}, oldest first.
	Q_INVOKABLE void watchGroupCalls(const QStringList &ringing) {
		for (const QString &party : ringing)
			kestrova::sim::setCallAnswer(party.toStdString(), kestrova::sim::CallAnswer::Ring);
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this] {
			mConferences->clear();
			if (mConferenceWatch) return true;
			auto conferences = mConferences;
			mConferenceWatch = QObject::connect(
			    CoreModel::instance().get(), &CoreModel::conferenceStateChanged, CoreModel::instance().get(),
			    [conferences](auto, const std::shared_ptr<kestrova::Conference> &conference, auto state) {
				    if (state == kestrova::Conference::State::CreationPending) conferences->push_back(conference);
			    });
			return true;
		});
	}
	Q_INVOKABLE QVariantList groupCalls() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [this] {
			QVariantList out;
			for (const auto &conference : *mConferences) {
				QStringList parties;
				for (const auto &participant : conference->getParticipantList())
					parties << QString::fromStdString(participant->getAddress()->asStringUriOnly());
				out << QVariantMap{{"subject", QString::fromStdString(conference->getSubject())}, {"parties", parties}};
			}
			return out;
		});
	}

	// That many files of that size (sparse) in a folder of the run's own, named f0.txt, f1.txt, ...
	Q_INVOKABLE QStringList makeFiles(int count, qint64 size) {
		mFolders.push_back(std::make_unique<QTemporaryDir>());
		QStringList paths;
		for (int i = 0; i < count; ++i) {
			QFile file(mFolders.back()->filePath(QStringLiteral("f%1.txt").arg(i)));
			if (!file.open(QIODevice::WriteOnly)) return {};
			file.write("x");
			file.resize(size);
			paths << file.fileName();
		}
		return paths;
	}

	// The messages in the conversation's history.
	Q_INVOKABLE int historySize(QObject *gui) const {
		auto chat = qobject_cast<ChatGui *>(gui);
		auto model = chat && chat->getCore() ? chat->getCore()->getModel() : nullptr;
		if (!model) return -1;
		return kvtest::runOn(App::getSdkThread()->getContextObject(),
		                     [model] { return model->getMonitor()->getHistorySize(); });
	}

private:
	static void nextSecond() {
		const qint64 now = QDateTime::currentSecsSinceEpoch();
		while (QDateTime::currentSecsSinceEpoch() == now)
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	// A group with the participant, or a one-to-one conversation with it; the user's side has an address, so that
	// its own reactions are told apart.
	static kestrova::sim::ChatRoomShape shapeOf(bool group, const std::string &address) {
		kestrova::sim::ChatRoomShape shape;
		shape.group = group;
		shape.subject = group ? "Team" : "";
		shape.participants = {address};
		if (!group) shape.peer = address;
		shape.local = "sip:me@sip.kestrova.example";
		return shape;
	}

	std::vector<std::unique_ptr<QTemporaryDir>> mFolders;
	// SDK thread.
	std::shared_ptr<std::vector<std::shared_ptr<kestrova::Conference>>> mConferences =
	    std::make_shared<std::vector<std::shared_ptr<kestrova::Conference>>>();
	QMetaObject::Connection mConferenceWatch;
	std::vector<std::shared_ptr<kestrova::ChatRoom>> mRooms;
	std::vector<std::shared_ptr<kestrova::Account>> mNetworkAccounts;
	std::shared_ptr<kestrova::ChatRoom> mNetworkRoom;

	static std::pair<std::string, std::string> mimeOf(const QString &path) {
		const QStringList name = QMimeDatabase().mimeTypeForFile(path).name().split('/');
		return {name.value(0).toStdString(), name.value(1).toStdString()};
	}
	static std::shared_ptr<kestrova::Content> makeContent(const QVariantMap &entry) {
		auto content = std::make_shared<kestrova::Content>();
		if (entry.contains("text")) {
			content->setType("text");
			content->setSubtype("plain");
			content->setUtf8Text(entry.value("text").toString().toStdString());
		} else if (entry.contains("file")) {
			const QString path = entry.value("file").toString();
			const auto [type, subtype] = mimeOf(path);
			content->setType(type);
			content->setSubtype(subtype);
			content->setName(QFileInfo(path).fileName().toStdString());
			content->setFilePath(path.toStdString());
			content->setSize(size_t(entry.value("size", QFileInfo(path).size()).toULongLong()));
		} else if (entry.contains("voice")) {
			const QString path = entry.value("voice").toString();
			content->setType("audio");
			content->setSubtype("wav");
			content->setName(QFileInfo(path).fileName().toStdString());
			content->setFilePath(path.toStdString());
			content->setVoiceRecording(true);
			content->setFileDuration(entry.value("ms", 3000).toInt());
		} else if (entry.contains("received")) {
			const QString path = entry.value("received").toString();
			QFile file(path);
			file.open(QIODevice::ReadOnly);
			const auto [type, subtype] = mimeOf(path);
			return kestrova::sim::fileOnService(
			    {QFileInfo(path).fileName().toStdString(), file.readAll().toStdString(), type, subtype});
		} else {
			const QVariantMap meeting = entry.value("calendar").toMap();
			auto info = kestrova::Factory::get()->createConferenceInfo();
			info->setUri(kestrova::Address::parse("sip:meeting-7@sip.kestrova.example"));
			info->setOrganizer(kestrova::Address::parse("sip:echo@sip.kestrova.example"));
			info->setSubject(meeting.value("subject").toString().toStdString());
			info->setDescription(meeting.value("description").toString().toStdString());
			info->setDateTime(time_t(meeting.value("start").toDateTime().toSecsSinceEpoch()));
			info->setDuration(meeting.value("minutes", 60).toInt());
			std::list<std::shared_ptr<kestrova::ParticipantInfo>> participants;
			for (int i = 0; i < meeting.value("participants").toInt(); ++i)
				participants.push_back(kestrova::Factory::get()->createParticipantInfo(
				    kestrova::Address::parse("sip:party" + std::to_string(i) + "@sip.kestrova.example")));
			info->setParticipantInfos(participants);
			const int state = meeting.value("state").toInt();
			if (state == 1) info->setIcsSequence(1);
			if (state == 2) info->setState(kestrova::ConferenceInfo::State::Cancelled);
			content->setType("text");
			content->setSubtype("calendar");
			content->setUtf8Text(info->getIcalendarString());
		}
		return content;
	}
};
