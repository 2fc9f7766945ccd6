#include "CallHistoryList.hpp"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>
#include <algorithm>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>

#include "CallHistoryCore.hpp"
#include "CallHistoryGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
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

QSharedPointer<CallHistoryList> CallHistoryList::create() {
	QSharedPointer<CallHistoryList> list(new CallHistoryList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

CallHistoryList::CallHistoryList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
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
	// The rows go at once; the reload comes back from the SDK thread.
	mCoreModelConnection->listenToCore(&CallHistoryList::lUpdate, [this]() {
		clearData();
		emit listAboutToBeReset();
	});
	mCoreModelConnection->relayToModelAndBack(&CallHistoryList::lUpdate, &CallHistoryList::load,
	                                          &CallHistoryList::setEntries);
	mCoreModelConnection->relayToCore(&CoreModel::defaultAccountChanged,
	                                  [](CallHistoryList *list, const auto &...) { emit list->lUpdate(); });
	// Only the shown account's logs enter: another account's belong to its own history.
	mCoreModelConnection->relayToCore(
	    &CoreModel::callLogUpdated,
	    [](CoreModel *model, const std::shared_ptr<kestrova::Core> &,
	       const std::shared_ptr<kestrova::CallLog> &callLog) -> std::pair<QSharedPointer<CallHistoryCore>, int> {
		    auto core = model->getCore();
		    auto account = core ? core->getDefaultAccount() : nullptr;
		    auto identity = defaultIdentity(account);
		    auto local = callLog ? callLog->getLocalAddress() : nullptr;
		    if (!identity || !local || !local->weakEqual(identity)) return {};
		    // The row a reload would give it: a call that outlasted later ones goes below them.
		    const auto logs = account->getCallLogs();
		    auto it = std::find(logs.rbegin(), logs.rend(), callLog);
		    const int row = it == logs.rend() ? 0 : int(std::distance(logs.rbegin(), it));
		    return {CallHistoryCore::create(callLog), row};
	    },
	    [](CallHistoryList *list, const std::pair<QSharedPointer<CallHistoryCore>, int> &reported) {
		    if (reported.first) list->onLogUpdated(reported.first, reported.second);
	    });
	mCoreModelConnection->relayToModel(&CallHistoryList::lRemoveEntriesForAddress, &CallHistoryList::removeForAddress);
	mCoreModelConnection->relayToModel(&CallHistoryList::lRemoveAllEntries, &CallHistoryList::clearAccountLogs);
	emit lUpdate();
}

QList<QSharedPointer<CallHistoryCore>> CallHistoryList::load(CoreModel *model) {
	Thread::checkSdkThread(QStringLiteral("CallHistoryList"));
	QList<QSharedPointer<CallHistoryCore>> entries;
	auto core = model->getCore();
	if (auto account = core ? core->getDefaultAccount() : nullptr) {
		const auto logs = account->getCallLogs();
		entries.reserve(qsizetype(logs.size()));
		for (const auto &log : logs)
			entries.prepend(CallHistoryCore::create(log));
	}
	return entries;
}

void CallHistoryList::setEntries(const QList<QSharedPointer<CallHistoryCore>> &entries) {
	Thread::checkMainThread(getClassName());
	QList<QSharedPointer<QObject>> items;
	items.reserve(entries.size());
	for (const auto &entry : entries) {
		connectItem(entry.get());
		items << entry;
	}
	resetData(items);
}

void CallHistoryList::onLogUpdated(const QSharedPointer<CallHistoryCore> &entry, int row) {
	QSharedPointer<QObject> old;
	for (const auto &item : mList) {
		auto listed = qobject_cast<CallHistoryCore *>(item.get());
		if (listed && listed->getCallId() == entry->getCallId()) {
			old = item;
			break;
		}
	}
	connectItem(entry.get());
	if (!old) {
		row = std::clamp(row, 0, int(mList.size()));
		beginInsertRows(QModelIndex(), row, row);
		mList.insert(row, QSharedPointer<QObject>(entry));
		endInsertRows();
		return;
	}
	const char *className = old->metaObject()->className();
	qInfo().noquote() << "Replacing" << className << ":" << old << "by" << entry;
	row = -1;
	get(old.get(), &row);
	if (row < 0) {
		qWarning().noquote() << "Unable to replace" << className << ":" << old << "not found in list";
		return;
	}
	mList[row] = entry;
	const QModelIndex changed = index(row);
	emit dataChanged(changed, changed, {});
}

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
	endResetModel();
	emit lRemoveAllEntries();
}

void CallHistoryList::removeEntriesWithFilter(const QString &filter) {
	// Only the entries of that very address: a text inside another name or address is no match.
	if (filter.isEmpty()) return;
	for (auto it = mList.crbegin(); it != mList.crend(); ++it) {
		auto entry = qobject_cast<CallHistoryCore *>(it->get());
		if (entry && entry->getRemoteAddress() == filter) entry->remove();
	}
	emit lRemoveEntriesForAddress(filter);
}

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
	return QVariant::fromValue(new CallHistoryGui(getAt<CallHistoryCore>(index.row())));
}
