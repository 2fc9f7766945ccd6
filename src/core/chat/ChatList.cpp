#include "ChatList.hpp"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/core.hh>

#include "ChatCore.hpp"
#include "ChatGui.hpp"
#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountList.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatList)

// Named: the sources of the library are compiled in batches.
namespace chat_list_sdk {

using RoomP = std::shared_ptr<kestrova::ChatRoom>;
using CoreP = std::shared_ptr<kestrova::Core>;
using Link = SafeConnection<ChatList, CoreModel>;

const QString SdkContext = QStringLiteral("[ChatList]: %1");

std::shared_ptr<const kestrova::Address> identityOf(const std::shared_ptr<kestrova::Account> &account) {
	auto params = account ? account->getParams() : nullptr;
	return params ? params->getIdentityAddress() : nullptr;
}

// SDK thread: the room's record goes to the UI thread, to be appended unless it is listed already.
void offer(const QWeakPointer<Link> &weak, const RoomP &room, bool announce) {
	auto link = weak.toStrongRef();
	if (!link) return;
	auto chat = ChatCore::create(room);
	link->postToCore([chat, announce](ChatList *list) { list->addChatInList(chat, announce); });
}

// SDK thread: a message or a reaction in the room.
void onMessage(const QWeakPointer<Link> &weak,
               const ChatList::SdkSide &side,
               const CoreP &core,
               const RoomP &room,
               bool hasMessage) {
	Thread::checkSdkThread(SdkContext.arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!hasMessage || !room) return;
	auto account = core ? core->getDefaultAccount() : nullptr;
	if (room->getAccount() != account) {
		qInfo().noquote() << SdkContext.arg(QStringLiteral("Chat room does not refer to current account, return"));
		return;
	}
	// While a search is shown, only a conversation that the search holds may join it.
	if (account && !side.filter.isEmpty()) {
		const auto found = account->filterChatRooms(Utils::toSdkString(side.filter));
		if (std::find(found.begin(), found.end(), room) == found.end()) return;
	}
	offer(weak, room, false);
}

// SDK thread: a room changed its state; a created one of the default account joins the list.
void onRoomState(const QWeakPointer<Link> &weak,
                 CoreModel *model,
                 const CoreP &core,
                 const RoomP &room,
                 kestrova::ChatRoom::State state) {
	if (state != kestrova::ChatRoom::State::Created || !room) return;
	Thread::checkSdkThread(SdkContext.arg(QString::fromUtf8(Q_FUNC_INFO)));
	// The core owner clears the record once every list heard of the room, whatever becomes of it here.
	const bool createdHere = model->lastCreatedChatRoom == room;
	if (room->getConferenceInfo()) {
		qWarning().noquote() << SdkContext.arg(QStringLiteral("Chatroom created during a conference, return"));
		return;
	}
	auto roomAccount = room->getAccount();
	auto defaultAccount = core ? core->getDefaultAccount() : nullptr;
	if (!roomAccount || !defaultAccount) return;
	auto roomIdentity = identityOf(roomAccount);
	auto defaultIdentity = identityOf(defaultAccount);
	if (roomIdentity && defaultIdentity && roomIdentity->weakEqual(defaultIdentity)) {
		offer(weak, room, createdHere);
		return;
	}
	qWarning().noquote() << SdkContext.arg(QStringLiteral("Chatroom does not refer to current account, return"));
}

} // namespace chat_list_sdk

QSharedPointer<ChatList> ChatList::create() {
	QSharedPointer<ChatList> list(new ChatList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

ChatList::ChatList(QObject *parent) : ListProxy(parent), mSdkSide(std::make_shared<SdkSide>()) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mReleaseTimer.setInterval(0);
	connect(&mReleaseTimer, &QTimer::timeout, this, &ChatList::releaseReplaced);
}

ChatList::~ChatList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	if (mCoreModelConnection && mCoreModelConnection->tryLock()) {
		if (auto coreModel = CoreModel::instance()) {
			disconnect(coreModel.get(), nullptr, this, nullptr);
			disconnect(this, nullptr, coreModel.get(), nullptr);
		}
		mCoreModelConnection->unlock();
	}
	mCoreModelConnection.reset();
}

void ChatList::setSelf(QSharedPointer<ChatList> me) {
	using namespace chat_list_sdk;
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCoreModelConnection = Link::create(me, coreModel);
	auto &link = *mCoreModelConnection;
	const QWeakPointer<Link> weak = mCoreModelConnection;
	const auto side = mSdkSide;
	link.listenToCore(&ChatList::lUpdate, [this]() { reload(); });
	link.relayToCore(&CoreModel::defaultAccountChanged, [](ChatList *list, const auto &...) { emit list->lUpdate(); });
	link.listenToModel(&CoreModel::messageReceived,
	                   [weak, side](const CoreP &core, const RoomP &room, const std::shared_ptr<kestrova::ChatMessage> &m) {
		                   onMessage(weak, *side, core, room, m != nullptr);
	                   });
	link.listenToModel(&CoreModel::messagesReceived,
	                   [weak, side](const CoreP &core, const RoomP &room,
	                                const std::list<std::shared_ptr<kestrova::ChatMessage>> &messages) {
		                   // The batch's room, once, for its first message.
		                   if (!messages.empty()) onMessage(weak, *side, core, room, messages.front() != nullptr);
	                   });
	link.listenToModel(&CoreModel::newMessageReaction,
	                   [weak, side](const CoreP &core, const RoomP &room,
	                                const std::shared_ptr<kestrova::ChatMessage> &message,
	                                const std::shared_ptr<const kestrova::ChatMessageReaction> &) {
		                   onMessage(weak, *side, core, room, message != nullptr);
	                   });
	CoreModel *model = coreModel.get();
	link.listenToModel(&CoreModel::chatRoomStateChanged,
	                   [weak, model](const CoreP &core, const RoomP &room, kestrova::ChatRoom::State state) {
		                   onRoomState(weak, model, core, room, state);
	                   });
	connect(this, &ChatList::filterChanged, this, [this](const QString &filter) {
		mFilter = filter;
		emit lUpdate();
	});
	// The first load from the event loop: whoever takes the new list (a proxy, a view) finds it out of a reset.
	Thread::postToUi(this, [weakList = me.toWeakRef()]() {
		if (auto list = weakList.toStrongRef()) emit list->lUpdate();
	});
}

void ChatList::reload() {
	if (mIsUpdating) {
		// However many ask meanwhile, one more reload follows, once this one ended. Queued: the flag clears
		// before the end of the reset when there is no default account, and a reset never begins inside another.
		if (!mFollowUp)
			mFollowUp = connect(
			    this, &ListProxy::isUpdatingChanged, this,
			    [this]() {
				    if (mIsUpdating) return;
				    disconnect(mFollowUp);
				    mFollowUp = {};
				    emit lUpdate();
			    },
			    Qt::QueuedConnection);
		return;
	}
	setIsUpdating(true);
	// Each record let go of posts the deletion of its model to the SDK thread, where every record the reload makes
	// would look through those posts as it moves to this thread: the release waits for the reload's end.
	mReleaseTimer.stop();
	QSet<QString> listed;
	listed.reserve(mList.size());
	for (const auto &item : mList)
		if (auto chat = qobject_cast<ChatCore *>(item.get())) listed.insert(chat->getIdentifier());
	beginResetModel();
	const bool asked = mCoreModelConnection->postToModelAndBack(
	    [side = mSdkSide, filter = mFilter, listed = std::move(listed)](CoreModel *model) {
		    return load(model, *side, filter, listed);
	    },
	    [](ChatList *list, const std::optional<Chats> &chats) { list->endReload(chats); });
	if (!asked) endReload(std::nullopt);
}

std::optional<ChatList::Chats> ChatList::load(CoreModel *model, SdkSide &side, const QString &filter,
                                              const QSet<QString> &listed) {
	Thread::checkSdkThread(chat_list_sdk::SdkContext.arg(QString::fromUtf8(Q_FUNC_INFO)));
	side.filter = filter;
	auto core = model->getCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	if (!account) return std::nullopt;
	Chats chats;
	// The text goes as typed: the SDK takes it literally.
	for (const auto &room : account->filterChatRooms(Utils::toSdkString(filter))) {
		const QString identifier = Utils::fromSdkString(room->getIdentifier());
		chats.append({identifier, listed.contains(identifier) ? nullptr : ChatCore::create(room)});
	}
	return chats;
}

void ChatList::endReload(const std::optional<Chats> &chats) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!chats) {
		// Without a default account the rows stay.
		setIsUpdating(false);
		endResetModel();
		return;
	}
	// A conversation listed before keeps its row, which follows it already: a reload of the same conversations
	// makes and releases nothing.
	QHash<QString, QSharedPointer<QObject>> before;
	before.reserve(mList.size());
	for (auto &item : std::exchange(mList, {})) {
		auto chat = qobject_cast<ChatCore *>(item.get());
		const QString identifier = chat ? chat->getIdentifier() : QString();
		if (chat && !before.contains(identifier)) {
			before.insert(identifier, std::move(item));
		} else {
			unfollowChat(item.get());
			mReplaced.append(std::move(item));
		}
	}
	mList.reserve(chats->size());
	for (const auto &loaded : *chats) {
		if (loaded.core) {
			// Made for a row appended meanwhile, or not listed before: the new record wins.
			if (auto old = before.take(loaded.identifier)) {
				unfollowChat(old.get());
				mReplaced.append(std::move(old));
			}
			followChat(loaded.core.get());
			mList.append(loaded.core);
		} else if (auto kept = before.take(loaded.identifier)) {
			mList.append(std::move(kept));
		}
		// Otherwise it was listed when the reload began and left since (deleted): it stays out.
	}
	// The replaced records go on later turns, a slice at a time, not on the one that shows the new rows.
	for (auto &left : before) {
		unfollowChat(left.get());
		mReplaced.append(std::move(left));
	}
	endResetModel();
	setIsUpdating(false);
	if (!mReplaced.isEmpty() && !mReleaseTimer.isActive()) mReleaseTimer.start();
}

void ChatList::releaseReplaced() {
	// A few milliseconds of records and what they hold per turn; their deletions run on the turns after it.
	constexpr qsizetype PerTurn = 20;
	mReplaced.remove(0, std::min(PerTurn, mReplaced.size()));
	if (!mReplaced.isEmpty()) return;
	mReplaced.squeeze();
	mReleaseTimer.stop();
}

bool ChatList::addChatInList(QSharedPointer<ChatCore> chatCore, bool announce) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!chatCore) return false;
	const QString identifier = chatCore->getIdentifier();
	if (identifier.isEmpty()) {
		qWarning().noquote() << "ChatRoom with invalid identifier cannot be added to the list, return";
		return false;
	}
	for (const auto &item : mList) {
		auto listed = qobject_cast<ChatCore *>(item.get());
		if (listed && listed->getIdentifier() == identifier) return false;
	}
	followChat(chatCore.get());
	if (mIsUpdating) {
		// Inside a reload's reset: its end announces the rows; the SDK's answer, asked after this room came,
		// holds it when it matches.
		mList.append(chatCore);
	} else {
		const int row = int(mList.size());
		beginInsertRows(QModelIndex(), row, row);
		mList.append(chatCore);
		endInsertRows();
	}
	if (announce) emit chatAdded(chatCore);
	return true;
}

void ChatList::followChat(ChatCore *chat) {
	QPointer<ChatCore> guarded(chat);
	const QString identifier = chat->getIdentifier();
	if (!identifier.isEmpty()) {
		const QString draft = mDrafts.value(identifier);
		if (!draft.isEmpty()) chat->setSendingText(draft);
	}
	auto &links = mFollowed[chat];
	links[4] = connect(chat, &ChatCore::sendingTextChanged, this, [this, identifier](const QString &text) {
		if (identifier.isEmpty()) return;
		if (text.isEmpty()) mDrafts.remove(identifier);
		else mDrafts.insert(identifier, text);
	});
	links[0] = connect(
	    chat, &ChatCore::deleted, this,
	    [this, guarded]() {
		    if (!guarded) return;
		    unfollowChat(guarded.data());
		    int row = -1;
		    get(guarded.data(), &row);
		    if (row < 0) return;
		    if (mIsUpdating) mList.removeAt(row); // inside a reset: its end tells
		    else ListProxy::remove(guarded.data());
	    },
	    Qt::SingleShotConnection);
	links[1] = connect(chat, &ChatCore::lastUpdatedTimeChanged, this, [this, chat]() { rowChanged(chat); });
	links[2] = connect(chat, &ChatCore::lastMessageChanged, this, [this, chat]() { rowChanged(chat); });
	links[3] = connect(chat, &ChatCore::unreadMessagesCountChanged, this, [this, chat]() {
		rowChanged(chat);
		auto app = App::instance();
		auto accounts = app ? app->getAccountList() : nullptr;
		if (auto account = accounts ? accounts->getDefaultAccountCore() : nullptr) emit account->lRefreshNotifications();
	});
}

void ChatList::unfollowChat(QObject *chat) {
	const auto links = mFollowed.take(chat);
	for (const auto &link : links)
		disconnect(link);
}

void ChatList::rowChanged(ChatCore *chat) {
	int row = -1;
	get(chat, &row);
	if (row < 0 || mIsUpdating) return;
	const QModelIndex changed = index(row);
	emit dataChanged(changed, changed, {});
}

int ChatList::findChatIndex(ChatGui *chatGui) const {
	auto chat = chatGui ? chatGui->getSharedCore() : nullptr;
	if (!chat) return -1;
	const QString identifier = chat->getIdentifier();
	for (int row = 0; row < mList.size(); ++row) {
		auto listed = qobject_cast<ChatCore *>(mList.at(row).get());
		if (listed && listed->getIdentifier() == identifier) return row;
	}
	return -1;
}

QVariant ChatList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto chat = getAt<ChatCore>(index.row());
	return chat ? QVariant::fromValue(new ChatGui(chat)) : QVariant();
}
