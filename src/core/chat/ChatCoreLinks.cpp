// The links of a conversation to its room: the views' requests go to the SDK thread, the room's reports come back
// as plain values, and the title follows the peer's contact.
#include <QCoreApplication>
#include <QDebug>
#include <QQuickWindow>
#include <kestrova/address.hh>
#include <kestrova/friend.hh>
#include <kestrova/participant.hh>

#include "ChatCore.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

namespace {

using C = ChatCore;
using M = ChatModel;
using RoomP = std::shared_ptr<kestrova::ChatRoom>;
using EventP = std::shared_ptr<const kestrova::EventLog>;
using Events = QList<QSharedPointer<EventLogCore>>;
using Participants = QList<QSharedPointer<ParticipantCore>>;
using ContentModels = QList<std::shared_ptr<ChatMessageContentModel>>;

constexpr int CapabilityBasic = int(kestrova::ChatRoom::Capabilities::Basic);
constexpr int CapabilityConference = int(kestrova::ChatRoom::Capabilities::Conference);
constexpr int CapabilityOneToOne = int(kestrova::ChatRoom::Capabilities::OneToOne);

QString chatText(const char *id) {
	return QCoreApplication::translate("ChatCore", id);
}

// SDK thread: hands the work to the record while both ends of the bridge live.
template <class Work>
void toCore(const C::SdkSide &side, Work &&work) {
	if (auto link = side.link.toStrongRef()) link->postToCore(std::forward<Work>(work));
}

bool isOwnRoom(const C::SdkSide &side, const RoomP &room) {
	auto model = side.model.lock();
	return model && room && model->getMonitor() == room;
}

// SDK thread: a new event of the room is the open history's newest row when the history shows its kind. A new
// event also counts as the room's latest activity (the list's order); a notice of the group's own life does not
// move it, as before.
void insertEvent(const C::SdkSide &side, const RoomP &room, const EventP &eventLog, bool activity = false) {
	if (!eventLog || !isOwnRoom(side, room)) return;
	auto event = EventLogCore::create(eventLog, room);
	toCore(side, [event, handled = event && event->isHandled(), activity](C *core) {
		if (handled) emit core->eventsInserted({event});
		if (activity) emit core->lUpdateLastUpdatedTime();
	});
}

bool meAdmin(const RoomP &room) {
	const auto me = room ? room->getMe() : nullptr;
	return me && me->isAdmin();
}

// The message text goes as the user wrote it; nothing is sent where no message can be written.
void sendOnSdkThread(M *model, const QString &text, const ContentModels &contents, bool withContents) {
	if (C::computeIsReadOnly(model->getMonitor())) {
		qWarning().noquote() << QStringLiteral("[ChatCore]: The conversation is read only: nothing is sent");
		return;
	}
	auto message = withContents ? model->createMessage(text, contents) : model->createTextMessageFromText(text);
	if (message) message->send();
}

} // namespace

void ChatCore::setSelf(QSharedPointer<ChatCore> me) {
	mChatModelConnection = SafeConnection<ChatCore, ChatModel>::create(me, mChatModel);
	auto side = QSharedPointer<SdkSide>::create();
	side->model = mChatModel;
	side->link = mChatModelConnection.toWeakRef();
	side->peerAddress = mPeerAddress;
	side->core = this;
	linkRequests(side);
	linkRoomReports(side);
	mCoreModelConnection = SafeConnection<ChatCore, CoreModel>::create(me, CoreModel::instance());
	linkContacts(side);
}

void ChatCore::linkRequests(const QSharedPointer<SdkSide> &) {
	auto &link = *mChatModelConnection;
	auto toModel = [this](auto work) { mChatModelConnection->postToModel(std::move(work)); };
	mLinks << link.listenToCore(&C::lDeleteHistory, [this, toModel]() {
		toModel([](M *model) {
			// A history the database kept stays, and the user is told.
			if (!model->deleteHistory())
				Utils::showInformationPopup(chatText("info_popup_error_title"),
				                            chatText("info_popup_error_delete_history"), false);
		});
	});
	// The handle lives on the UI thread: its message is taken here and only the SDK objects travel.
	mLinks << link.listenToCore(&C::lDeleteMessage, [toModel](ChatMessageGui *gui) {
		const QSharedPointer<ChatMessageCore> messageCore = gui ? gui->getSharedCore() : nullptr;
		auto messageModel = messageCore ? messageCore->getModel() : nullptr;
		if (!messageModel) return;
		toModel([message = messageModel->getMonitor()](M *model) { model->deleteMessage(message); });
	});
	mLinks << link.listenToCore(&C::lLeave, [toModel]() { toModel([](M *model) { model->leave(); }); });
	// historyDeleted: in linkRoomReports, its place among the reports.
	mLinks << link.listenToCore(&C::lUpdateUnreadCount, [this]() {
		mChatModelConnection->postToModelAndBack([](M *model) { return model->getUnreadMessagesCount(); },
		                                         &C::setUnreadMessagesCount);
	});
	mLinks << link.listenToCore(&C::lUpdateLastUpdatedTime, [this]() {
		mChatModelConnection->postToModelAndBack([](M *model) { return model->getLastUpdateTime(); },
		                                         &C::setLastUpdatedTime);
	});
	// A conversation the database kept stays, and the user is told.
	mLinks << link.listenToCore(&C::lDelete, [toModel]() {
		toModel([](M *model) {
			if (!model->deleteChatRoom())
				Utils::showInformationPopup(chatText("info_popup_error_title"),
				                            chatText("info_popup_error_delete_chat"), false);
		});
	});
}

void ChatCore::linkRoomReports(const QSharedPointer<SdkSide> &side) {
	auto &link = *mChatModelConnection;
	mLinks << link.listenToModel(&M::historyDeleted, [side]() {
		toCore(*side, [](C *core) {
			// Nothing is left to preview: the list's row no longer shows the deleted last message.
			core->setLastMessage(nullptr);
			emit core->eventListCleared();
			Utils::showInformationPopup(chatText("info_toast_deleted_title"),
			                            chatText("info_toast_deleted_message_history"), true);
		});
	});
	mLinks << link.listenToModel(&M::stateChanged, [side](const RoomP &room, kestrova::ChatRoom::State state) {
		auto strong = side->link.toStrongRef();
		if (!strong || !room) return;
		// The account's encryption rule holds after every report, not only when the record was made.
		const bool readOnly = computeIsReadOnly(room);
		if (state == kestrova::ChatRoom::State::Deleted && strong->tryLock()) {
			// Its receivers hear it on their own threads; the lock keeps the record alive meanwhile.
			emit side->core->deleted();
			strong->unlock();
		}
		strong->postToCore([state = KestrovaEnums::fromSdk(state), readOnly](C *core) {
			core->setChatRoomState(state);
			core->setIsReadOnly(readOnly);
		});
	});
	mLinks << link.listenToModel(&M::conferenceJoined, [side](const RoomP &room, const EventP &eventLog) {
		if (!room) return;
		const auto participants = buildParticipants(room);
		if (room->hasCapability(CapabilityOneToOne)) {
			QString title, avatar;
			const auto others = room->getParticipants();
			if (!others.empty() && others.front()) {
				title = ToolModel::getDisplayName(others.front()->getAddress());
				avatar = ToolModel::getDisplayName(others.front()->getAddress());
			}
			QString peer;
			const bool onePeer = others.size() == 1 && others.front() && others.front()->getAddress();
			if (onePeer) {
				peer = ToolModel::addressText(others.front()->getAddress());
				// The contact matching on this thread follows the new peer at once.
				side->peerAddress = peer;
			}
			toCore(*side, [title, avatar, peer, onePeer](C *core) {
				core->setTitle(title);
				core->setAvatarUri(avatar);
				if (onePeer) core->setPeerAddress(peer);
				emit core->conferenceJoined();
			});
		}
		toCore(*side, [participants, admin = meAdmin(room)](C *core) {
			core->setParticipants(participants);
			core->setMeAdmin(admin);
		});
		insertEvent(*side, room, eventLog);
	});
	const auto newEvent = [side](const RoomP &room, const EventP &eventLog) {
		if (!eventLog || !isOwnRoom(*side, room)) return;
		qDebug().noquote() << QStringLiteral("[ChatCore]: EVENT LOG RECEIVED IN CHATROOM");
		insertEvent(*side, room, eventLog, true);
	};
	mLinks << link.listenToModel(&M::newEvent, newEvent);
	// The switch and lifetime of ephemeral messages have their line in the history as they change.
	mLinks << link.listenToModel(&M::ephemeralEvent, newEvent);
	// So have a security notice and this side's leaving of a group; the other notices come with their reports below.
	mLinks << link.listenToModel(
	    &M::securityEvent, [side](const RoomP &room, const EventP &eventLog) { insertEvent(*side, room, eventLog); });
	mLinks << link.listenToModel(
	    &M::conferenceLeft, [side](const RoomP &room, const EventP &eventLog) { insertEvent(*side, room, eventLog); });
	mLinks << link.listenToModel(
	    &M::chatMessagesReceived,
	    [side](const RoomP &room, const std::list<std::shared_ptr<kestrova::EventLog>> &logs) {
		    auto model = side->model.lock();
		    if (!model) {
			    qWarning().noquote() << QStringLiteral("[ChatCore]: Chat model is null !");
			    return;
		    }
		    auto strong = side->link.toStrongRef();
		    if (!strong) {
			    qWarning().noquote() << QStringLiteral("[ChatCore]: Connection between Core and Model is null !");
			    return;
		    }
		    if (!room || model->getMonitor() != room) return;
		    qInfo().noquote() << QStringLiteral("[ChatCore]: Chat message received in chatroom") << model.get();
		    qInfo().noquote() << QStringLiteral("[ChatCore]: Connection =") << strong.get();
		    Events events;
		    for (const auto &log : logs) {
			    if (!log) {
				    qWarning().noquote() << QStringLiteral("[ChatCore]: Event log is null, continue");
				    continue;
			    }
			    events.append(EventLogCore::create(log, room));
		    }
		    strong->postToCore([events](C *core) {
			    emit core->eventsInserted(events);
			    emit core->lUpdateUnreadCount();
			    emit core->lUpdateLastUpdatedTime();
		    });
	    });
	mLinks << link.listenToCore(&C::lMarkAsRead, [this]() { markAsReadOnceActive(); });
	mLinks << link.listenToModel(&M::messagesRead, [side]() {
		auto model = side->model.lock();
		if (!model) return;
		toCore(*side, [count = model->getUnreadMessagesCount()](C *core) { core->setUnreadMessagesCount(count); });
	});
	// A new record only for another message than the one shown.
	mLinks << link.listenToCore(&C::lUpdateLastMessage, [this]() {
		const auto current = mLastMessage ? mLastMessage->getModel() : nullptr;
		mChatModelConnection->postToModel([current, link = mChatModelConnection.toWeakRef()](M *model) {
			const auto last = model->getLastMessageInHistory();
			if (!last || (current && current->getMonitor() == last)) return;
			auto message = ChatMessageCore::create(last);
			if (auto strong = link.toStrongRef())
				strong->postToCore([message](C *core) { core->setLastMessage(message); });
		});
	});
	mLinks << link.listenToCore(&C::lSendTextMessage, [this](const QString &text) {
		if (Utils::isEmptyMessage(text) || mIsReadOnly) return;
		mChatModelConnection->postToModel([text](M *model) { sendOnSdkThread(model, text, {}, false); });
	});
	mLinks << link.listenToCore(&C::lSendMessage, [this](const QString &text, const QVariantList &files) {
		if ((Utils::isEmptyMessage(text) && files.isEmpty()) || mIsReadOnly) return;
		ContentModels contents;
		for (const auto &file : files)
			if (auto *gui = file.value<ChatMessageContentGui *>(); gui && gui->getCore())
				contents.append(gui->getCore()->getContentModel());
		mChatModelConnection->postToModel([text, contents](M *model) { sendOnSdkThread(model, text, contents, true); });
	});
	mLinks << link.listenToModel(&M::chatMessageSending, [side](const RoomP &room, const EventP &eventLog) {
		if (!eventLog) return;
		auto event = EventLogCore::create(eventLog, room);
		// A message sent here (an invitation the scheduler sends too) is the room's latest activity.
		toCore(*side, [event](C *core) {
			emit core->eventsInserted({event});
			emit core->lUpdateLastUpdatedTime();
		});
	});
	mLinks << link.listenToCore(&C::lCompose,
	                            [this]() { mChatModelConnection->postToModel([](M *model) { model->compose(); }); });
	mLinks << link.listenToModel(
	    &M::isComposingReceived,
	    [side](const RoomP &room, const std::shared_ptr<const kestrova::Address> &from, bool composing) {
		    if (!isOwnRoom(*side, room)) return;
		    // Shown as plain text by the views: the name is the party's own.
		    const QString name = composing && from ? ToolModel::getDisplayName(from) : QString();
		    const QString address = from ? Utils::fromSdkString(from->asStringUriOnly()) : QString();
		    toCore(*side, [name, address](C *core) {
			    core->setComposingName(name);
			    core->setComposingAddress(address);
		    });
	    });
	mLinks << link.listenToCore(&C::lSetMuted, [this](bool muted) {
		mChatModelConnection->postToModel([muted](M *model) { model->setMuted(muted); });
	});
	mLinks << link.listenToModel(&M::mutedChanged,
	                             [side](bool muted) { toCore(*side, [muted](C *core) { core->setMuted(muted); }); });
	mLinks << link.listenToCore(&C::lEnableEphemeral, [this](bool enable) {
		mChatModelConnection->postToModel([enable](M *model) { model->enableEphemeral(enable); });
	});
	mLinks << link.listenToModel(&M::ephemeralEnableChanged, [side](bool enable) {
		toCore(*side, [enable](C *core) { core->setEphemeralEnabled(enable); });
	});
	mLinks << link.listenToCore(&C::lSetEphemeralLifetime, [this](int time) {
		mChatModelConnection->postToModel([time](M *model) { model->setEphemeralLifetime(time); });
	});
	mLinks << link.listenToModel(&M::ephemeralLifetimeChanged, [side](int time) {
		toCore(*side, [time](C *core) { core->setEphemeralLifetime(time); });
	});
	mLinks << link.listenToCore(&C::lSetSubject, [this](const QString &subject) {
		mChatModelConnection->postToModel([subject](M *model) { model->setSubject(subject); });
	});
	mLinks << link.listenToModel(&M::subjectChanged, [side](const RoomP &room, const EventP &eventLog) {
		if (!room) return;
		toCore(*side, [subject = Utils::fromSdkName(room->getSubject())](C *core) { core->setTitle(subject); });
		insertEvent(*side, room, eventLog);
	});
	const auto rebuild = [side](const RoomP &room, const EventP &eventLog) {
		if (!room) return;
		toCore(*side, [list = buildParticipants(room)](C *core) { core->setParticipants(list); });
		insertEvent(*side, room, eventLog);
	};
	mLinks << link.listenToModel(&M::participantAdded, rebuild);
	mLinks << link.listenToModel(&M::participantRemoved, rebuild);
	mLinks << link.listenToModel(&M::participantAdminStatusChanged, [side](const RoomP &room, const EventP &eventLog) {
		if (!room) return;
		toCore(*side, [list = buildParticipants(room), admin = meAdmin(room)](C *core) {
			core->setParticipants(list);
			core->setMeAdmin(admin);
		});
		insertEvent(*side, room, eventLog);
	});
	mLinks << link.listenToModel(&M::participantAddressesChanged, [side](const RoomP &room, bool success) {
		if (!success && room) toCore(*side, [list = buildParticipants(room)](C *core) { core->setParticipants(list); });
		toCore(*side, [success](C *core) { emit core->participantAddressesChanged(success); });
	});
	// The row the user chose names the participant: the request goes with their address, so that a change of the
	// room meanwhile (one who left, one who joined) never turns it to somebody else. This side's row names nobody.
	const auto chosen = [this](int index) {
		const bool inRoom = index >= 0 && index < mParticipants.size() - 1 && mParticipants.at(index);
		return inRoom ? mParticipants.at(index)->getSipAddress() : QString();
	};
	mLinks << link.listenToCore(&C::lRemoveParticipantAtIndex, [this, chosen](int index) {
		const QString address = chosen(index);
		if (address.isEmpty()) return;
		mChatModelConnection->postToModel([address](M *model) { model->removeParticipant(address); });
	});
	mLinks << link.listenToCore(&C::lSetParticipantsAddresses, [this](const QStringList &addresses) {
		mChatModelConnection->postToModel([addresses](M *model) { model->setParticipantAddresses(addresses); });
	});
	mLinks << link.listenToCore(&C::lToggleParticipantAdminStatusAtIndex, [this, chosen](int index) {
		const QString address = chosen(index);
		if (address.isEmpty()) return;
		mChatModelConnection->postToModel([address](M *model) { model->toggleParticipantAdminStatus(address); });
	});
}

void ChatCore::linkContacts(const QSharedPointer<SdkSide> &side) {
	auto &link = *mCoreModelConnection;
	using F = std::shared_ptr<kestrova::Friend>;
	// A peer without a contact gets a title from the first one made for it.
	if (!ToolModel::findFriendByAddress(mPeerAddress))
		mLinks << link.listenToModel(&CoreModel::friendCreated, [side](const F &f) { updateInfo(*side, f, false); });
	mLinks << link.listenToModel(&CoreModel::friendUpdated, [side](const F &f) { updateInfo(*side, f, false); });
	mLinks << link.listenToModel(&CoreModel::friendRemoved, [side](const F &f) { updateInfo(*side, f, true); });
}

void ChatCore::updateInfo(SdkSide &side, const std::shared_ptr<kestrova::Friend> &contact, bool) {
	Thread::checkSdkThread(QStringLiteral("[ChatCore]: ") + QString::fromUtf8(Q_FUNC_INFO));
	auto model = side.model.lock();
	const auto peer = side.peerAddress.isEmpty() ? nullptr : ToolModel::interpretUrl(side.peerAddress);
	if (!model || !contact || !peer) return;
	const auto addresses = contact->getAddresses();
	const bool concerned = std::any_of(addresses.begin(), addresses.end(),
	                                   [&peer](const auto &address) { return address && address->weakEqual(peer); });
	if (!concerned) return;
	const auto room = model->getMonitor();
	QString title, avatar;
	if (model->hasCapability(CapabilityBasic)) {
		title = ToolModel::getDisplayName(room->getPeerAddress());
		avatar = ToolModel::getDisplayName(room->getPeerAddress());
	} else if (model->hasCapability(CapabilityOneToOne)) {
		const auto participants = room->getParticipants();
		if (participants.empty() || !participants.front()) return;
		title = ToolModel::getDisplayName(participants.front()->getAddress());
		avatar = ToolModel::getDisplayName(participants.front()->getAddress());
	} else if (model->hasCapability(CapabilityConference)) {
		title = Utils::fromSdkName(room->getSubject());
		avatar = title;
	} else {
		return;
	}
	toCore(side, [title, avatar](C *core) {
		core->setTitle(title);
		core->setAvatarUri(avatar);
	});
}

void ChatCore::markAsReadOnceActive() {
	QQuickWindow *window = Utils::getLastActiveWindow();
	if (!window) return;
	auto post = [weak = mChatModelConnection.toWeakRef()]() {
		if (auto link = weak.toStrongRef()) link->postToModel([](M *model) { model->markAsRead(); });
	};
	if (window->isActive()) {
		post();
		return;
	}
	// Requests made meanwhile each wait; the first activation takes them all and marks the conversation once.
	connect(window, &QWindow::activeChanged, this, [this, window, post]() {
		if (!window->isActive()) return;
		disconnect(window, &QWindow::activeChanged, this, nullptr);
		post();
	});
}
