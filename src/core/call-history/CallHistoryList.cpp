/*
 * Keeps the rows of a call history on the UI thread while the logs themselves are read and deleted
 * on the SDK thread. A reload empties the rows, asks for the first page and puts it in with one
 * reset; fetchMore then continues from mOldest, the log where the last page ended. A log reported
 * in between replaces the row with its call id or is inserted where a reload would put it.
 * Deletions travel to the SDK as signals, and the loading flags stop fetchMore while a page is on
 * its way.
 */
#include "CallHistoryList.hpp"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>
#include <QSet>
#include <limits>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>

#include "CallHistoryCore.hpp"
#include "CallHistoryGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryList)

namespace {

// SDK thread: the default account's identity, or null.
std::shared_ptr<const kestrova::Address> defaultIdentity(const std::shared_ptr<kestrova::Account> &account) {
	auto params = account ? account->getParams() : nullptr;
	return params ? params->getIdentityAddress() : nullptr;
}

} // namespace

// setSelf is a step of its own because the relays need the shared pointer, which exists only once
// the constructor is done.
QSharedPointer<CallHistoryList> CallHistoryList::create() {
	QSharedPointer<CallHistoryList> list(new CallHistoryList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

QSharedPointer<CallHistoryList> CallHistoryList::createForParty(const QString &party) {
	QSharedPointer<CallHistoryList> list(new CallHistoryList(), &::deleteLater);
	// Set before setSelf, whose relays copy the party when they are made: a later change would not
	// reach them.
	list->mParty = party;
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

CallHistoryList::CallHistoryList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	// The shared pointers own the list, so the QML engine must not collect it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

CallHistoryList::~CallHistoryList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCoreModelConnection.reset();
}

void CallHistoryList::setSelf(QSharedPointer<CallHistoryList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mCoreModelConnection = SafeConnection<CallHistoryList, CoreModel>::create(me, coreModel);
	// The rows go at once; the reload's first page comes back from the SDK thread.
	mCoreModelConnection->listenToCore(&CallHistoryList::lUpdate, [this]() {
		// The paging state goes with the rows: mOldest belongs to the history just dropped and
		// must not be the start of a later page.
		clearData();
		mOldest.reset();
		mMoreInSdk = false;
		setLoading(true, false);
		emit listAboutToBeReset();
	});
	mCoreModelConnection->relayToModelAndBack(
	    &CallHistoryList::lUpdate,
	    [party = mParty](CoreModel *model) {
		    return party.isEmpty() ? load(model, nullptr, PageSize) : loadParty(model, party);
	    },
	    &CallHistoryList::setEntries);
	// The signal's two arguments become load's after and count, and the page it returns reaches
	// appendEntries on the UI thread.
	mCoreModelConnection->relayToModelAndBack(&CallHistoryList::lFetchMore, &CallHistoryList::load,
	                                          &CallHistoryList::appendEntries);
	mCoreModelConnection->relayToCore(&CoreModel::defaultAccountChanged,
	                                  [](CallHistoryList *list, const auto &...) { emit list->lUpdate(); });
	// Only the shown account's logs enter: another account's belong to its own history.
	mCoreModelConnection->relayToCore(
	    &CoreModel::callLogUpdated,
	    [party = mParty](CoreModel *model, const std::shared_ptr<kestrova::Core> &,
	                     const std::shared_ptr<kestrova::CallLog> &callLog) -> Reported {
		    auto core = model->getCore();
		    auto account = core ? core->getDefaultAccount() : nullptr;
		    auto identity = defaultIdentity(account);
		    auto local = callLog ? callLog->getLocalAddress() : nullptr;
		    // A log of another account, or one without a local address, gives an empty Reported,
		    // which the UI side drops for its null entry.
		    if (!identity || !local || !local->weakEqual(identity)) return {};
		    Reported reported;
		    if (!party.isEmpty()) {
			    // One party's list: its calls only; a new one is its newest.
			    auto remote = ToolModel::interpretUrl(party);
			    if (!remote || !callLog->getRemoteAddress() || !callLog->getRemoteAddress()->weakEqual(remote)) return {};
			    reported.entry = CallHistoryCore::create(callLog);
			    // newer stays empty here, so onLogUpdated stops its walk at once and inserts at
			    // row 0.
			    reported.amongNewest = true;
			    return reported;
		    }
		    // The logs a reload would list above it, among the newest. Not a row number: logs reported together (the
		    // calls a merge ends at once) are all in the history already, and reach the rows one after the other.
		    const auto logs = account->getCallLogsBefore(nullptr, PageSize);
		    // Walks down from the newest log and collects the ids above the reported one. With
		    // logs C, B, A and B reported, newer ends as {C}: the entry goes right below C if C is
		    // already a row, else to the top.
		    for (const auto &log : logs) {
			    if (log == callLog || log->getCallId() == callLog->getCallId()) {
				    reported.amongNewest = true;
				    break;
			    }
			    reported.newer.insert(Utils::fromSdkString(log->getCallId()));
		    }
		    // Not met within PageSize logs: the ids gathered cannot tell its row, and onLogUpdated
		    // reads newer only along with amongNewest.
		    if (!reported.amongNewest) reported.newer.clear();
		    reported.entry = CallHistoryCore::create(callLog);
		    return reported;
	    },
	    [](CallHistoryList *list, const Reported &reported) {
		    if (reported.entry) list->onLogUpdated(reported);
	    });
	mCoreModelConnection->relayToModel(&CallHistoryList::lRemoveEntriesForAddress, &CallHistoryList::removeForAddress);
	mCoreModelConnection->relayToModel(&CallHistoryList::lRemoveAllEntries, &CallHistoryList::clearAccountLogs);
	// Starts the first load, so it has to follow the relays above.
	emit lUpdate();
}

// Reads up to count logs older than after, or from the newest when after is null. Without an
// account the page is empty and more is false, which ends the paging.
CallHistoryList::Page
CallHistoryList::load(CoreModel *model, const std::shared_ptr<kestrova::CallLog> &after, int count) {
	Thread::checkSdkThread(QStringLiteral("CallHistoryList"));
	Page page;
	page.oldest = after;
	auto core = model->getCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	if (!account) return page;
	// One more than asked says whether there are more.
	const unsigned limit = count > 0 ? unsigned(count) + 1 : std::numeric_limits<unsigned>::max();
	auto logs = account->getCallLogsBefore(after, limit);
	// For a count of 100 the limit is 101: if 101 logs come, more is true and the extra one is
	// dropped, to be read again as the first of the next page. With 100 or fewer the history ends
	// here. A count of 0 reads everything and leaves more false.
	page.more = count > 0 && logs.size() > size_t(count);
	if (page.more) logs.pop_back();
	page.entries.reserve(qsizetype(logs.size()));
	for (const auto &log : logs)
		page.entries.append(CallHistoryCore::create(log));
	// An empty page keeps the starting point it was given.
	if (!logs.empty()) page.oldest = logs.back();
	return page;
}

// Everything comes in one page: more stays false and oldest null, so fetchMore does nothing on a
// party's list. An address that cannot be read gives no rows.
CallHistoryList::Page CallHistoryList::loadParty(CoreModel *model, const QString &party) {
	Thread::checkSdkThread(QStringLiteral("CallHistoryList"));
	Page page;
	auto core = model->getCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	auto remote = ToolModel::interpretUrl(party);
	auto local = defaultIdentity(account);
	if (!remote || !local) return page;
	const auto logs = core->getCallHistory(remote, local);
	page.entries.reserve(qsizetype(logs.size()));
	// Prepending reverses the SDK's order, so the last log it gives becomes row 0.
	for (const auto &log : logs)
		page.entries.prepend(CallHistoryCore::create(log));
	return page;
}

void CallHistoryList::fetchMore(int count) {
	if (mReloading || mFetching || !mMoreInSdk) return;
	// Raised before the signal, so that a second call made before the page is back stops at the
	// guard above.
	setLoading(false, true);
	emit lFetchMore(mOldest, count);
}

// Both flags are stored before the single signal, so a listener never reads one new and one old
// value.
void CallHistoryList::setLoading(bool reloading, bool fetching) {
	if (reloading == mReloading && fetching == mFetching) return;
	mReloading = reloading;
	mFetching = fetching;
	emit loadingChanged();
}

void CallHistoryList::setEntries(const Page &page) {
	Thread::checkMainThread(getClassName());
	QList<QSharedPointer<QObject>> items;
	items.reserve(page.entries.size());
	for (const auto &entry : page.entries) {
		connectItem(entry.get());
		items << entry;
	}
	// Stored before the reset and before loadingChanged: the proxies read haveMoreInSdk then to
	// decide whether to ask for another page.
	mOldest = page.oldest;
	mMoreInSdk = page.more;
	resetData(items);
	setLoading(false, false);
}

void CallHistoryList::appendEntries(const Page &page) {
	Thread::checkMainThread(getClassName());
	// A row already listed (reported while the page was read) is not listed twice.
	QSet<QString> listed;
	for (const auto &item : mList)
		if (auto entry = qobject_cast<CallHistoryCore *>(item.get())) listed.insert(entry->getCallId());
	QList<QSharedPointer<QObject>> items;
	for (const auto &entry : page.entries) {
		if (listed.contains(entry->getCallId())) continue;
		connectItem(entry.get());
		items << entry;
	}
	// Moves on even when every entry of the page was already a row; otherwise the next fetch would
	// read the same logs again.
	mOldest = page.oldest;
	mMoreInSdk = page.more;
	if (!items.isEmpty()) {
		// The last index is inclusive: 40 entries after 100 rows are rows 100 to 139. An empty
		// range is not valid here, hence the test above.
		beginInsertRows(QModelIndex(), int(mList.size()), int(mList.size() + items.size() - 1));
		mList << items;
		endInsertRows();
	}
	// Needed for an empty page too, since fetchMore refuses every call while the flag is up.
	setLoading(false, false);
}

// A call id already listed keeps its row and gets the new entry; an unknown one is inserted, or
// left to the page that will bring it.
void CallHistoryList::onLogUpdated(const Reported &reported) {
	const auto &entry = reported.entry;
	QSharedPointer<QObject> old;
	for (const auto &item : mList) {
		auto listed = qobject_cast<CallHistoryCore *>(item.get());
		if (listed && listed->getCallId() == entry->getCallId()) {
			old = item;
			break;
		}
	}
	if (!old) {
		// Beyond the newest page: it comes with its own page, unless every page is listed.
		if (!reported.amongNewest && mMoreInSdk) return;
		// Below the rows a reload lists above it: those that reached the rows before it.
		int row = int(mList.size());
		if (reported.amongNewest) {
			row = 0;
			while (row < mList.size()) {
				auto listed = qobject_cast<CallHistoryCore *>(mList[row].get());
				if (!listed || !reported.newer.contains(listed->getCallId())) break;
				++row;
			}
		}
		connectItem(entry.get());
		beginInsertRows(QModelIndex(), row, row);
		mList.insert(row, QSharedPointer<QObject>(entry));
		endInsertRows();
		return;
	}
	connectItem(entry.get());
	const char *className = old->metaObject()->className();
	qInfo().noquote() << "Replacing" << className << ":" << old << "by" << entry;
	int row = -1;
	get(old.get(), &row);
	if (row < 0) {
		qWarning().noquote() << "Unable to replace" << className << ":" << old << "not found in list";
		return;
	}
	mList[row] = entry;
	const QModelIndex changed = index(row);
	// The empty list of roles tells the views that any role may have changed.
	emit dataChanged(changed, changed, {});
}

// Called for each entry before it becomes a row. The handler holds a QPointer because a shared
// pointer kept in the entry's own connection would keep the entry alive for good.
void CallHistoryList::connectItem(CallHistoryCore *item) {
	// The log is gone by then; the row goes, if it is still listed.
	QPointer<CallHistoryCore> guarded(item);
	connect(item, &CallHistoryCore::removed, this, [this, guarded]() {
		if (guarded) ListProxy::remove(guarded.data());
	});
}

void CallHistoryList::removeAllEntries() {
	beginResetModel();
	for (auto it = mList.crbegin(); it != mList.crend(); ++it)
		if (auto entry = qobject_cast<CallHistoryCore *>(it->get())) entry->remove();
	mList.clear();
	// With no more logs announced and no starting point, fetchMore has nothing to continue from.
	mMoreInSdk = false;
	mOldest.reset();
	endResetModel();
	// The loop reached only the entries read so far; this clears the account's logs of the pages
	// never listed.
	emit lRemoveAllEntries();
}

void CallHistoryList::removeEntriesWithFilter(const QString &filter) {
	// Only the entries of that very address: a text inside another name or address is no match.
	if (filter.isEmpty()) return;
	for (auto it = mList.crbegin(); it != mList.crend(); ++it) {
		auto entry = qobject_cast<CallHistoryCore *>(it->get());
		// The row stays for now: it leaves through connectItem when the entry reports its removal.
		if (entry && entry->getRemoteAddress() == filter) entry->remove();
	}
	// Covers the logs of that address beyond the pages read, which have no entry to ask.
	emit lRemoveEntriesForAddress(filter);
}

// The search takes both ends of the call, so the same party's logs under another account stay.
void CallHistoryList::removeForAddress(CoreModel *model, const QString &address) {
	Thread::checkSdkThread(QStringLiteral("CallHistoryList"));
	auto core = model->getCore();
	auto account = core ? core->getDefaultAccount() : nullptr;
	if (!account) return;
	auto remote = ToolModel::interpretUrl(address);
	auto local = defaultIdentity(account);
	if (!remote || !local) return;
	for (const auto &log : core->getCallHistory(remote, local))
		core->removeCallLog(log);
}

void CallHistoryList::clearAccountLogs(CoreModel *model) {
	Thread::checkSdkThread(QStringLiteral("CallHistoryList"));
	auto core = model->getCore();
	if (auto account = core ? core->getDefaultAccount() : nullptr) account->clearCallLogs();
}

QVariant CallHistoryList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	// The new handle shares the row's entry, which therefore outlives a replacement of the row for
	// as long as a view holds it.
	return QVariant::fromValue(new CallHistoryGui(getAt<CallHistoryCore>(index.row())));
}
