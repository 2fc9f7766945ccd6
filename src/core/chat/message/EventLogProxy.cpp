/*
 * Presents a conversation's history list to a view row for row, translating between the view's
 * rows and the list's and passing requests down to it. Paging, searching and the unread lookup run
 * in the list; its answers come back as list rows, which are mapped to proxy rows before they are
 * returned or signalled. Attaching a source model connects these signals and drops those of the
 * previous one. A row limit is kept here too, raised when a search hit or unread row lies at or
 * past it.
 */
#include "EventLogProxy.hpp"

#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "core/chat/message/EventLogList.hpp"

DEFINE_ABSTRACT_OBJECT(EventLogProxy)

EventLogProxy::EventLogProxy(QObject *parent) : QSortFilterProxyModel(parent), mList(EventLogList::create()) {
	connect(this, &QAbstractItemModel::rowsInserted, this, &EventLogProxy::countChanged);
	connect(this, &QAbstractItemModel::rowsRemoved, this, &EventLogProxy::countChanged);
	connect(this, &QAbstractItemModel::modelReset, this, &EventLogProxy::countChanged);
	connect(this, &QAbstractItemModel::layoutChanged, this, &EventLogProxy::countChanged);
	setSourceModel(mList.get());
}

EventLogProxy::~EventLogProxy() {
	// Detaches from the list before the members go: mList is released after this body, while the
	// base class would still have it as its source.
	for (const auto &connection : std::as_const(mListConnections))
		disconnect(connection);
	QSortFilterProxyModel::setSourceModel(nullptr);
}

EventLogList *EventLogProxy::historyList() const {
	return qobject_cast<EventLogList *>(sourceModel());
}

void EventLogProxy::setSourceModel(QAbstractItemModel *model) {
	for (const auto &connection : std::exchange(mListConnections, {}))
		disconnect(connection);
	if (auto *list = qobject_cast<EventLogList *>(model)) {
		// The handler reads the member when the signal fires, so setDisplayItemsStep has to store
		// the value before emitting.
		mListConnections << connect(this, &EventLogProxy::displayItemsStepChanged, list,
		                            [this, list]() { list->setDisplayItemsStep(mDisplayItemsStep); });
		mListConnections << connect(list, &EventLogList::messageWithFilterFound, this, [this](int row) {
			const int found = fromSourceRow(row);
			// A miss must not reach loadUntil: with the limit at -1 and a step of 5, row -1 would
			// raise the limit to 4. On a hit the limit is raised first, so that receivers of the
			// signal find it already past the row.
			if (row != -1) loadUntil(found);
			emit indexWithFilterFound(found);
		});
		mListConnections << connect(list, &EventLogList::eventInsertedByUser, this,
		                            [this](int row) { emit eventInsertedByUser(fromSourceRow(row)); });
		mListConnections << connect(list, &EventLogList::modelUpdated, this, &EventLogProxy::modelUpdated);
	}
	QSortFilterProxyModel::setSourceModel(model);
}

int EventLogProxy::getCount() const {
	return rowCount();
}

int EventLogProxy::toSourceRow(int row) const {
	if (row < 0 || row >= rowCount()) return -1;
	const QModelIndex source = mapToSource(index(row, 0));
	return source.isValid() ? source.row() : -1;
}

int EventLogProxy::fromSourceRow(int row) const {
	auto *source = sourceModel();
	if (!source || row < 0 || row >= source->rowCount()) return -1;
	const QModelIndex mapped = mapFromSource(source->index(row, 0));
	return mapped.isValid() ? mapped.row() : -1;
}

ChatGui *EventLogProxy::getChatGui() const {
	auto *list = historyList();
	return list ? list->getChatGui() : nullptr;
}

void EventLogProxy::setChatGui(ChatGui *chatGui) {
	auto *list = historyList();
	if (!list) return;
	list->setChatGui(chatGui);
	emit chatGuiChanged();
}

void EventLogProxy::setInitialDisplayItems(int value) {
	if (value == mInitialDisplayItems) return;
	mInitialDisplayItems = value;
	// The limit never stays below the initial count. The two setters call each other, and end
	// because each stores its value first and returns on an equal one.
	if (mMaxDisplayItems <= value) setMaxDisplayItems(value);
	emit initialDisplayItemsChanged();
}

void EventLogProxy::setMaxDisplayItems(int value) {
	if (value == mMaxDisplayItems) return;
	auto *source = sourceModel();
	const int rows = source ? source->rowCount() : 0;
	// A negative limit, or one above the row count, counts as all rows. With 8 rows, going from 10
	// to 20 gives 8 both times and skips the invalidation; going from -1 to 5 gives 8, then 5, and
	// invalidates.
	const auto capped = [rows](int max) { return max < 0 || rows < max ? rows : max; };
	const int before = capped(mMaxDisplayItems);
	mMaxDisplayItems = value;
	if (mInitialDisplayItems > value) setInitialDisplayItems(value);
	emit maxDisplayItemsChanged();
	if (source && capped(value) != before) invalidate();
}

void EventLogProxy::setDisplayItemsStep(int value) {
	if (value <= 0 || value == mDisplayItemsStep) return;
	mDisplayItemsStep = value;
	emit displayItemsStepChanged();
}

void EventLogProxy::setFilterText(const QString &text) {
	if (text == mFilterText) return;
	mFilterText = text;
	emit filterTextChanged();
}

void EventLogProxy::displayMore() {
	if (auto *list = historyList()) list->displayMore();
}

// Only raises the limit, and asks the list for no page. With a limit of 10 and a step of 5, index
// 12 gives 17; a limit of 13 already covers it.
void EventLogProxy::loadUntil(int index) {
	if (mMaxDisplayItems > index) return;
	setMaxDisplayItems(index + mDisplayItemsStep);
}

EventLogGui *EventLogProxy::getEventAtIndex(int i) const {
	auto *list = historyList();
	const auto core = list ? list->getAt<EventLogCore>(toSourceRow(i)) : nullptr;
	return core ? new EventLogGui(core) : nullptr;
}

QString EventLogProxy::getFromAddressAt(int i) const {
	auto *list = historyList();
	const auto core = list ? list->getAt<EventLogCore>(toSourceRow(i)) : nullptr;
	const auto message = core ? core->getChatMessageCore() : nullptr;
	return message ? message->getFromAddress() : QString();
}

bool EventLogProxy::isFromSenderOf(int i, ChatMessageGui *message) const {
	const auto sender = message ? message->getCore() : nullptr;
	if (!sender) return false;
	const QString address = getFromAddressAt(i);
	// An empty address matches nothing, so two messages without one don't pass as having the same
	// sender.
	return !address.isEmpty() && address == sender->getFromAddress();
}

int EventLogProxy::findFirstUnreadIndex() {
	auto *list = historyList();
	if (!list) return 0;
	const int row = list->findFirstUnreadIndex();
	// Without an unread message the answer is row 0, the newest event, and the limit is left
	// alone.
	if (row == -1) return 0;
	const int found = fromSourceRow(row);
	loadUntil(found);
	return found;
}

void EventLogProxy::markIndexAsRead(int proxyIndex) {
	auto *list = historyList();
	const auto core = list ? list->getAt<EventLogCore>(toSourceRow(proxyIndex)) : nullptr;
	if (const auto message = core ? core->getChatMessageCore() : nullptr) emit message->lMarkAsRead();
}

void EventLogProxy::findIndexCorrespondingToFilter(int startIndex, bool forward, bool isFirstResearch) {
	auto *list = historyList();
	if (mFilterText.isEmpty() || !list) return;
	// A start row out of range is passed on as -1.
	list->findChatMessageWithFilter(mFilterText, toSourceRow(startIndex), forward, isFirstResearch);
}
