/*
 * Filters and sorts the rows of a call list for a view, and passes its current call, have-call
 * flag and merge request through. The proxy stores no current call itself: reads and writes go to
 * the list, whose signals come back queued and refresh the filter where needed. Text filter and
 * order both rest on the remote address.
 */
#include "CallProxy.hpp"

#include "CallCore.hpp"
#include "CallGui.hpp"
#include "CallList.hpp"

DEFINE_ABSTRACT_OBJECT(CallProxy)

CallProxy::CallProxy() {
	connect(this, &CallProxy::modelReset, this, &CallProxy::countChanged);
	connect(this, &CallProxy::layoutChanged, this, &CallProxy::countChanged);
}

CallList *CallProxy::callList() const {
	return qobject_cast<CallList *>(sourceModel());
}

void CallProxy::setSourceModel(QAbstractItemModel *model) {
	// Connections to the former list go first, or its changes would still drive this proxy.
	for (const auto &connection : mListConnections)
		disconnect(connection);
	mListConnections.clear();
	if (auto list = qobject_cast<CallList *>(model)) {
		// Queued, so the filter runs again after the list has finished: on a release the list
		// announces the new current call before it removes the old row.
		mListConnections << connect(list, &CallList::currentCallChanged, this, &CallProxy::resetCurrentCall,
		                            Qt::QueuedConnection);
		mListConnections << connect(list, &CallList::haveCallChanged, this, &CallProxy::haveCallChanged,
		                            Qt::QueuedConnection);
		mListConnections << connect(this, &CallProxy::lMergeAll, list, &CallList::lMergeAll);
	}
	SortFilterProxy::setSourceModel(model);
}

CallGui *CallProxy::getCurrentCall() {
	auto list = callList();
	return list ? list->getCurrentCall() : nullptr;
}

void CallProxy::setCurrentCall(CallGui *call) {
	// The cache follows when the list reports the change.
	if (auto list = callList()) list->setCurrentCall(call);
}

void CallProxy::resetCurrentCall() {
	// A hidden current call is another row now.
	if (!mShowCurrentCall) invalidateFilter();
	emit currentCallChanged();
}

bool CallProxy::getHaveCall() const {
	auto list = callList();
	return list && list->getHaveCall();
}

void CallProxy::setShowCurrentCall(bool show) {
	if (show == mShowCurrentCall) return;
	mShowCurrentCall = show;
	invalidateFilter();
	emit showCurrentCallChanged();
}

void CallProxy::setTransferredCall(CallGui *call) {
	// The flag tells a cleared call from a handle that has since been destroyed, as both leave the
	// pointer null. Setting null after the handle died still passes this check, drops the stored
	// core and id, and filters again.
	if (call == mTransferredCall && (call != nullptr) == mHasTransferredCall) return;
	mTransferredCall = call;
	mTransferredCore = call ? call->getSharedCore() : QSharedPointer<CallCore>();
	mTransferredCallId = mTransferredCore ? mTransferredCore.toStrongRef()->getCallId() : QString();
	mHasTransferredCall = call != nullptr;
	invalidateFilter();
	emit transferredCallChanged();
}

bool CallProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	auto list = callList();
	auto call = list ? list->getAt<CallCore>(sourceRow) : nullptr;
	if (!call) return false;
	if (!mShowCurrentCall) {
		// Given a call, the list's current one may be the target: only the given one is left out. The list holds
		// a core of its own for a call whose handle the window holds: the call's id tells it.
		if (mHasTransferredCall) {
			// An expired core gives null and matches no row; the id then decides.
			if (call == mTransferredCore.toStrongRef()) return false;
			if (!mTransferredCallId.isEmpty() && call->getCallId() == mTransferredCallId) return false;
		} else if (call == list->getCurrentCallCore()) {
			return false;
		}
	}
	return filterShowsAll() || containsFilterText(call->getRemoteAddress());
}

bool CallProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	auto list = callList();
	auto l = list ? list->getAt<CallCore>(left.row()) : nullptr;
	auto r = list ? list->getAt<CallCore>(right.row()) : nullptr;
	// Rows without a core compare as equal.
	if (!l || !r) return false;
	return l->getRemoteAddress() < r->getRemoteAddress();
}
