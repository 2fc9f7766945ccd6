/*
 * Shows a conversation's history as rows, newest first, read page by page on the SDK thread. A new
 * chat or filter emits lUpdate, and reload() opens a reset, empties the rows and asks for the
 * first page, which endReload() puts in before closing the reset. displayMore(), and a search
 * whose hit is not listed yet, add older rows at the end through appendBatch(), while live events
 * go in at row 0. mFetched says where in the history the next page starts, mListed keeps an event
 * from being listed twice, and mGeneration marks answers meant for rows since dropped.
 */
#include "EventLogList.hpp"

#include <QJSEngine>
#include <QPointer>
#include <algorithm>
#include <kestrova/chat_room.hh>
#include <utility>

#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/EventLogModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventLogList)

namespace {

// Messages and notices; calls are left out of the loads that reach down to a search hit.
constexpr int MessagesAndNotices =
    int(kestrova::ChatRoom::HistoryFilter::ChatMessage) | int(kestrova::ChatRoom::HistoryFilter::Info);

// The identity of a row: two cores of one SDK event give the same address. Null without a core or
// a model, and such a row is never put in mListed.
const kestrova::EventLog *eventOf(const QSharedPointer<EventLogCore> &core) {
	auto model = core ? core->getModel() : nullptr;
	return model ? model->getEventLog().get() : nullptr;
}

} // namespace

QSharedPointer<EventLogList> EventLogList::create() {
	return create(CoreModel::instance());
}

QSharedPointer<EventLogList> EventLogList::create(const std::shared_ptr<CoreModel> &sdkEnd) {
	QSharedPointer<EventLogList> list(new EventLogList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	// After the move, since setSelf() runs the first reload at once and reload() checks the
	// thread; with no chat yet it ends empty within this call.
	list->setSelf(list, sdkEnd);
	return list;
}

EventLogList::EventLogList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

EventLogList::~EventLogList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	for (const auto &waiting : std::as_const(mWaiting))
		disconnect(waiting);
	if (mResetting) {
		mList.clear();
		mResetting = false;
		endResetModel();
	}
	mCoreModelConnection.reset();
	mChatCore.reset();
}

void EventLogList::setSelf(QSharedPointer<EventLogList> me, const std::shared_ptr<CoreModel> &sdkEnd) {
	mCoreModelConnection = SafeConnection<EventLogList, CoreModel>::create(me, sdkEnd);
	// Not tied to the core owner: a reload once it is gone still ends its reset.
	connect(this, &EventLogList::lUpdate, this, &EventLogList::reload, Qt::DirectConnection);
	connect(
	    this, &EventLogList::filterChanged, this, [this]() { emit lUpdate(); }, Qt::DirectConnection);
	emit lUpdate();
}

void EventLogList::setChatGui(ChatGui *chatGui) {
	setChatCore(chatGui ? chatGui->getSharedCore() : nullptr);
}

ChatGui *EventLogList::getChatGui() const {
	return mChatCore ? new ChatGui(mChatCore) : nullptr;
}

void EventLogList::setChatCore(QSharedPointer<ChatCore> chatCore) {
	if (chatCore == mChatCore) return;
	if (mChatCore) {
		disconnect(mChatCore.get(), &ChatCore::eventsInserted, this, nullptr);
		disconnect(mChatCore.get(), &ChatCore::eventListCleared, this, nullptr);
	}
	mChatCore = std::move(chatCore);
	// Connected before the reload asks for its page: an event that comes in between is inserted at
	// once, and the page's own copy is skipped by mListed.
	if (mChatCore) {
		connect(mChatCore.get(), &ChatCore::eventListCleared, this, &EventLogList::clearRows);
		connect(mChatCore.get(), &ChatCore::eventsInserted, this, &EventLogList::insertEvents);
	}
	emit lUpdate();
	emit chatGuiChanged();
}

void EventLogList::setDisplayItemsStep(int step) {
	if (step == mDisplayItemsStep) return;
	mDisplayItemsStep = step;
	emit displayItemsStepChanged();
	// The page size set right after the conversation is the one its first page is shown with.
	if (mResetting && mReloadStep != step) emit lUpdate();
}

void EventLogList::waitForReload(std::function<void()> then) {
	mWaiting << connect(this, &ListProxy::isUpdatingChanged, this, [this, then = std::move(then)]() {
		if (mIsUpdating) return;
		const auto run = then; // Disconnecting below lets this function go.
		const auto waiting = std::exchange(mWaiting, {});
		for (const auto &connection : waiting)
			disconnect(connection);
		run();
	});
}

EventLogList::Batch EventLogList::buildBatch(const std::shared_ptr<ChatModel> &model, const std::list<EventP> &events) {
	Batch batch;
	const auto room = model->getMonitor();
	for (const auto &event : events) {
		if (!event) continue;
		auto core = EventLogCore::create(event, room);
		// The events come oldest first, so prepending turns e1, e2, e3 into e3, e2, e1, the order
		// of the rows. Dropped notices make the batch shorter than the range read, so mFetched is
		// counted from the events and not from the batch.
		if (core->getChatMessageCore() || core->isHandled()) batch.prepend(core);
	}
	return batch;
}

void EventLogList::reload() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mIsUpdating) {
		waitForReload([this]() { emit lUpdate(); });
		return;
	}
	setIsUpdating(true);
	beginResetModel();
	mResetting = true;
	// The cores may live on elsewhere, and a connection left behind would still act on this list
	// when their message is read or deleted.
	for (const auto &row : std::as_const(mList))
		unlink(row.objectCast<EventLogCore>());
	mList.clear();
	mListed.clear();
	mFetched = 0;
	// Page answers posted before this point carry the old number and bring no rows in.
	++mGeneration;
	// After the rows are gone, so a search waiting for its slices looks for its hit, finds none
	// and answers -1.
	dropAppends();
	const std::shared_ptr<ChatModel> model = mChatCore ? mChatCore->getModel() : nullptr;
	const int step = mDisplayItemsStep;
	mReloadStep = step;
	const bool posted = model && mCoreModelConnection &&
	                    mCoreModelConnection->postToModelAndBack(
	                        [model, step, prefix = log()](CoreModel *) {
		                        Thread::checkSdkThread(prefix.arg(QStringLiteral("reload")));
		                        const auto events = model->getHistoryRangeEvents(0, step);
		                        // The count of events read, not of rows built: 12 events for a
		                        // step of 20 make the next page start at 12.
		                        return Loaded{buildBatch(model, events), 0, int(events.size())};
	                        },
	                        [](EventLogList *list, const Loaded &loaded) { list->endReload(loaded); });
	// No conversation, or nothing will answer: the reload ends empty.
	if (!posted) endReload({});
}

void EventLogList::endReload(const Loaded &loaded) {
	// Events inserted meanwhile stand first, and the page may hold them too; whether they came before the page was
	// read is not known, so the next page starts where this one ended.
	appendBatch(loaded.batch);
	mFetched = loaded.to;
	// The reset ends before isUpdating falls, since that signal runs a waiting request, and a
	// waiting reload opens a reset of its own.
	if (mResetting) {
		mResetting = false;
		endResetModel();
	}
	setIsUpdating(false);
	emit modelUpdated();
}

void EventLogList::displayMore() {
	// mFetched is 0 until endReload() sets it; a page asked for now would read the first one
	// again.
	if (mIsUpdating) {
		waitForReload([this]() { loadPage(); });
		return;
	}
	loadPage();
}

void EventLogList::loadPage() {
	const std::shared_ptr<ChatModel> model = mChatCore ? mChatCore->getModel() : nullptr;
	if (!model || !mCoreModelConnection) return;
	const bool posted = mCoreModelConnection->postToModelAndBack(
	    [model, from = mFetched, step = mDisplayItemsStep, generation = mGeneration, prefix = log()](CoreModel *) {
		    Thread::checkSdkThread(prefix.arg(QStringLiteral("displayMore")));
		    // Capped by the history: from 40 with a step of 20 and 47 events, the range is 40 to
		    // 47 and the next call finds nothing more. An empty answer is still sent back, so
		    // mPendingLoads is lowered.
		    const int end = std::min(model->getHistoryEventsSize(), from + step);
		    if (end <= from) return Loaded{{}, from, from, generation};
		    return Loaded{buildBatch(model, model->getHistoryRangeEvents(from, end)), from, end, generation};
	    },
	    [](EventLogList *list, const Loaded &loaded) {
		    // Lowered for a stale answer too, or insertEvents() would stop counting new events in
		    // mFetched.
		    --list->mPendingLoads;
		    // A page of the rows a reload or a clearing has since dropped.
		    if (loaded.generation != list->mGeneration) return;
		    // Two pages asked before either came back read the same events: the second moves nothing on.
		    list->mFetched = std::max(list->mFetched, loaded.to);
		    list->appendBatch(loaded.batch);
	    });
	if (posted) ++mPendingLoads;
}

void EventLogList::addRow(const QSharedPointer<EventLogCore> &core, bool atFront) {
	link(core);
	if (const auto *event = eventOf(core)) mListed.insert(event);
	if (atFront) mList.prepend(core.staticCast<QObject>());
	else mList << core.staticCast<QObject>();
}

void EventLogList::appendBatch(const Batch &batch, std::function<void(EventLogList *)> then) {
	if (mResetting && mAppending.isEmpty()) { // Inside a reload: the reset's end tells the views.
		for (const auto &core : batch)
			if (core && !mListed.contains(eventOf(core))) addRow(core, false);
		if (then) then(this);
		return;
	}
	mAppending.append({batch, std::move(then)});
	if (mAppending.size() == 1) appendSlice();
}

void EventLogList::appendSlice() {
	// dropAppends() may have emptied the queue since this turn was posted.
	if (mAppending.isEmpty()) return;
	auto &pending = mAppending.first();
	Batch added;
	qsizetype taken = 0;
	// Rows already listed are taken off but not counted: with a limit of 3, a, b (listed), c, d, e
	// adds a, c, d and leaves e.
	for (; taken < pending.rows.size() && added.size() < RowsPerTurn; ++taken) {
		const auto &core = pending.rows.at(taken);
		if (core && !mListed.contains(eventOf(core))) added << core;
	}
	pending.rows.remove(0, taken);
	if (!added.isEmpty()) {
		const int first = int(mList.size());
		// The last index is inclusive: 20 rows added to 40 are announced as 40 to 59.
		beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
		for (const auto &core : added)
			addRow(core, false);
		endInsertRows();
		// No data of the rows before the page changed: a dataChanged on them handed the row just above a new
		// handle and had it bound again (texts laid out anew) at each page. The views read its new older
		// neighbour on rowsInserted.
	}
	if (pending.rows.isEmpty()) {
		// Taken out of the queue before it runs: the callback may queue another batch or empty the
		// queue, and pending would then refer to nothing.
		const auto then = std::move(pending.then);
		mAppending.removeFirst();
		if (then) then(this);
		if (mAppending.isEmpty()) return;
	}
	// The rest at the next turn of the event loop: a long load never holds the views for long.
	const QPointer<EventLogList> self(this);
	Thread::postToUi(this, [self]() {
		if (self) self->appendSlice();
	});
}

void EventLogList::insertEvents(const QList<QSharedPointer<EventLogCore>> &events) {
	// Each goes in at row 0, so e1 then e2 end as e2, e1: the list given must run from older to
	// newer.
	for (const auto &core : events) {
		if (!core) continue;
		// Compared by core as well as by event, since a core without an event is not in mListed.
		const bool listed = std::any_of(mList.cbegin(), mList.cend(), [&core](const auto &row) { return row == core; });
		if (listed || mListed.contains(eventOf(core))) continue;
		if (mResetting) {
			addRow(core, true);
		} else {
			beginInsertRows(QModelIndex(), 0, 0);
			addRow(core, true);
			endInsertRows();
			// A new event moves the history's older ones one further; with a load under way it may have been
			// counted already, and the next page rather reads one twice than skips one.
			if (mPendingLoads == 0) ++mFetched;
		}
		if (auto message = core->getChatMessageCore(); message && !message->isRemoteMessage())
			emit eventInsertedByUser(0);
	}
}

void EventLogList::dropAppends() {
	// Rows of a history no longer shown: the requests waiting for them are answered as they find the rows.
	const auto dropped = std::exchange(mAppending, {});
	for (const auto &pending : dropped)
		if (pending.then) pending.then(this);
}

void EventLogList::clearRows() {
	for (const auto &row : std::as_const(mList))
		unlink(row.objectCast<EventLogCore>());
	mListed.clear();
	mFetched = 0;
	++mGeneration;
	dropAppends();
	if (mResetting) {
		mList.clear();
		return;
	}
	ListProxy::resetData();
}

void EventLogList::link(const QSharedPointer<EventLogCore> &core) {
	const auto message = core ? core->getChatMessageCore() : nullptr;
	if (!message) return;
	connect(message.get(), &ChatMessageCore::isReadChanged, this, [this]() {
		if (mChatCore) emit mChatCore->lUpdateUnreadCount();
	});
	// A weak reference: the row holds its message, and a strong one in the message's connection
	// would close a cycle and keep both alive.
	connect(message.get(), &ChatMessageCore::deleted, this, [this, weak = core.toWeakRef()]() {
		if (mChatCore) emit mChatCore->lUpdateLastMessage();
		if (auto row = weak.toStrongRef()) removeCore(row);
	});
}

void EventLogList::unlink(const QSharedPointer<EventLogCore> &core) {
	if (const auto message = core ? core->getChatMessageCore() : nullptr)
		disconnect(message.get(), nullptr, this, nullptr);
}

void EventLogList::removeCore(const QSharedPointer<EventLogCore> &core) {
	const qsizetype row = mList.indexOf(core.staticCast<QObject>());
	if (row < 0) return;
	unlink(core);
	mListed.remove(eventOf(core));
	// The history is one event shorter: after 40 read, the next page starts at 39, or it would
	// skip one. The floor of 0 serves a removal during a reload, when mFetched is still 0.
	mFetched = std::max(0, mFetched - 1);
	if (mResetting) mList.removeAt(row);
	else remove(int(row));
}

int EventLogList::rowOfEvent(const kestrova::EventLog *event) const {
	if (!event) return -1;
	for (int row = 0; row < mList.size(); ++row)
		if (eventOf(mList.at(row).objectCast<EventLogCore>()) == event) return row;
	return -1;
}

void EventLogList::findChatMessageWithFilter(QString filter, int startIndex, bool forward, bool isFirstResearch) {
	if (!mChatCore) return;
	// A new search forgets the last hit, so the same message can be answered again.
	if (isFirstResearch) mLastFoundResult.reset();
	const std::shared_ptr<ChatModel> model = mChatCore->getModel();
	const auto start =
	    startIndex >= 0 && startIndex < mList.size() ? mList.at(startIndex).objectCast<EventLogCore>() : nullptr;
	const auto startMessage = start ? start->getChatMessageCore() : nullptr;
	// What the user looks for, and what the conversation holds, stays out of the log files.
	qInfo().noquote() << log().arg(
	    QStringLiteral("searching event starting from index %1 | event text length : %2 | "
	                   "filter length : %3 | forward = %4")
	        .arg(startIndex)
	        .arg(startMessage ? QString::number(startMessage->getText().size()) : QStringLiteral("null"))
	        .arg(filter.size())
	        .arg(forward ? QStringLiteral("true") : QStringLiteral("false")));
	const auto startModel = start ? start->getModel() : nullptr;
	const bool posted =
	    model && mCoreModelConnection &&
	    mCoreModelConnection->postToModelAndBack(
	        [model, startModel, filter, forward, isFirstResearch, prefix = log()](CoreModel *) -> EventP {
		        Thread::checkSdkThread(prefix.arg(QStringLiteral("findChatMessageWithFilter")));
		        const std::shared_ptr<const kestrova::EventLog> from = startModel ? startModel->getEventLog() : nullptr;
		        const auto direction = [](bool down) {
			        return down ? kestrova::SearchDirection::Down : kestrova::SearchDirection::Up;
		        };
		        auto hit = model->searchChatMessageByText(filter, from, direction(forward));
		        // A first search widens: the other direction from the same event, then the whole
		        // history from no start. A follow-up search stops at its first miss and answers
		        // -1.
		        if (!hit && isFirstResearch) {
			        qInfo().noquote() << prefix.arg(QStringLiteral("not found, search backward"));
			        hit = model->searchChatMessageByText(filter, from, direction(!forward));
		        }
		        if (!hit && isFirstResearch) {
			        qInfo().noquote() << prefix.arg(QStringLiteral("not found, search in entire history"));
			        hit = model->searchChatMessageByText(filter, nullptr, direction(true));
		        }
		        if (!hit) qInfo().noquote() << prefix.arg(QStringLiteral("event not found at all in history"));
		        else
			        qInfo().noquote() << prefix.arg(
			            QStringLiteral("event with filter found, created at %1").arg(qint64(hit->getCreationTime())));
		        return hit;
	        },
	        [](EventLogList *list, const EventP &hit) { list->onSearchHit(hit); });
	if (!posted) emit messageWithFilterFound(-1);
}

void EventLogList::onSearchHit(const EventP &hit) {
	if (!hit) {
		emit messageWithFilterFound(-1);
		return;
	}
	if (const int row = rowOfEvent(hit.get()); row >= 0) {
		answerSearch(row);
		return;
	}
	// The callback looks the row up again by address, since live events or removals may have moved
	// the rows during the load.
	const bool asked = loadMessagesUpTo(hit, [key = hit.get()](EventLogList *list) {
		const int row = list->rowOfEvent(key);
		if (row >= 0) list->answerSearch(row);
		else emit list->messageWithFilterFound(-1);
	});
	if (!asked) emit messageWithFilterFound(-1);
}

bool EventLogList::loadMessagesUpTo(const EventP &event, std::function<void(EventLogList *)> loaded) {
	const std::shared_ptr<ChatModel> model = mChatCore ? mChatCore->getModel() : nullptr;
	if (!model || !mCoreModelConnection) return false;
	// The oldest row shown, as the newest stand first; the load has to reach from the hit up to
	// it.
	const auto last = mList.isEmpty() ? nullptr : mList.last().objectCast<EventLogCore>();
	const bool posted = mCoreModelConnection->postToModelAndBack(
	    [model, event, lastModel = last ? last->getModel() : nullptr, before = mEventsBeforeTarget,
	     generation = mGeneration, prefix = log()](CoreModel *) {
		    Thread::checkSdkThread(prefix.arg(QStringLiteral("loadMessagesUpTo")));
		    const EventP lastEvent =
		        lastModel ? std::const_pointer_cast<kestrova::EventLog>(lastModel->getEventLog()) : nullptr;
		    auto events = model->getHistoryRangeNear(before, 0, event, MessagesAndNotices);
		    // The history's events down to the oldest one loaded: where the next page starts.
		    const int to =
		        events.empty() ? 0 : int(model->getHistoryRangeBetween(events.front(), nullptr, 0).size()) + 1;
		    // Appended after the older ones, so the events stay oldest first as buildBatch()
		    // expects and the new rows join the last one shown.
		    events.splice(events.end(), model->getHistoryRangeBetween(event, lastEvent, MessagesAndNotices));
		    return Loaded{buildBatch(model, events), 0, to, generation};
	    },
	    [event, loaded = std::move(loaded)](EventLogList *list, const Loaded &answer) {
		    --list->mPendingLoads;
		    if (answer.generation != list->mGeneration) {
			    // The requester is answered even when the rows are stale; onSearchHit() then looks
			    // for the hit in the present list.
			    loaded(list);
			    return;
		    }
		    list->mFetched = std::max(list->mFetched, answer.to);
		    // Passed as a callback because the rows may come in over several turns; run straight
		    // away, the lookup could miss the event.
		    list->appendBatch(answer.batch, [event, loaded](EventLogList *list) {
			    emit list->messagesLoadedUpTo(event);
			    loaded(list);
		    });
	    });
	if (posted) ++mPendingLoads;
	return posted;
}

void EventLogList::answerSearch(int row) {
	const auto core = mList.at(row).objectCast<EventLogCore>();
	// A hit equal to the last one is answered as not found: row 12 the first time, -1 the second.
	const int answer = mLastFoundResult && mLastFoundResult == core ? -1 : row;
	mLastFoundResult = core;
	emit messageWithFilterFound(answer);
}

int EventLogList::findFirstUnreadIndex() const {
	// From the end, where the oldest rows are: with rows 0 to 2 unread the answer is 2. Unread
	// messages in pages not loaded are not seen.
	for (int row = int(mList.size()) - 1; row >= 0; --row) {
		const auto core = mList.at(row).objectCast<EventLogCore>();
		const auto message = core ? core->getChatMessageCore() : nullptr;
		if (message && !message->isRead()) return row;
	}
	return -1;
}

QVariant EventLogList::data(const QModelIndex &index, int role) const {
	if (index.model() != this || index.row() < 0 || index.row() >= mList.size() || index.column() != 0)
		return QVariant();
	const auto core = mList.at(index.row()).objectCast<EventLogCore>();
	if (!core) return QVariant();
	if (role == ModelDataRole) return QVariant::fromValue<QObject *>(new EventLogGui(core));
	if (role != EventTypeRole && role != RowKindRole) return QVariant();
	// Messages come first and are the one case where the two roles differ: eventType gives
	// chatMessage for both senders, rowKind tells them apart.
	if (const auto message = core->getChatMessageCore()) {
		if (role == EventTypeRole) return QStringLiteral("chatMessage");
		return message->isRemoteMessage() ? QStringLiteral("receivedMessage") : QStringLiteral("ownMessage");
	}
	if (core->getCallHistoryCore()) return QStringLiteral("callLog");
	if (core->isEphemeralRelated()) return QStringLiteral("ephemeralEvent");
	return QStringLiteral("event");
}

QHash<int, QByteArray> EventLogList::roleNames() const {
	return {{ModelDataRole, "modelData"}, {EventTypeRole, "eventType"}, {RowKindRole, "rowKind"}};
}
