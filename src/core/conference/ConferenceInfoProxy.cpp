#include "ConferenceInfoProxy.hpp"

#include <QMetaMethod>
#include <limits>

#include "ConferenceInfoCore.hpp"
#include "ConferenceInfoGui.hpp"
#include "ConferenceInfoList.hpp"
#include "app/App.hpp"
#include "tool/Utils.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoProxy)

ConferenceInfoProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
	// The base sorted the rows already there while it was being made, with its own rules: ours apply from here.
	invalidate();
}

bool ConferenceInfoProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	auto list = qobject_cast<ConferenceInfoList *>(sourceModel());
	if (!list || sourceRow < 0 || sourceRow >= list->rowCount()) return false;
	if (auto info = list->getAt<ConferenceInfoCore>(sourceRow)) {
		if (info->getDuration() == 0) return false;
		// The subject as it stands: the text is no pattern.
		if (!mFilterText.isEmpty() && !info->getSubject().contains(mFilterText, Qt::CaseInsensitive)) return false;
		switch (mFilterType) {
			case -1:
			case None:
				return true;
			case Future: {
				// Not ended: its end is now or later. Without a start it has no end.
				const qint64 start = list->startOf(info.get()).msecs;
				if (start == std::numeric_limits<qint64>::min()) return false;
				return start + qint64(info->getDuration()) * 60000 >=
				       Utils::getCurrentDateTimeUtc().toMSecsSinceEpoch();
			}
			default:
				return false;
		}
	}
	return !list->getHaveCurrentDate() && list->getCount() >= 2 && mFilterText.isEmpty();
}

bool ConferenceInfoProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	auto list = qobject_cast<ConferenceInfoList *>(sourceModel());
	if (!list) return false;
	auto first = list->getAt<ConferenceInfoCore>(left.row());
	auto second = list->getAt<ConferenceInfoCore>(right.row());
	if (first && second) return list->startOf(first.get()).msecs < list->startOf(second.get()).msecs;
	if (!first && !second) return false;
	// The current-date row stands between the days before today and those after it, on the local calendar.
	const QDate today = Utils::getCurrentDateTime().date();
	if (!first) return today < list->startOf(second.get()).day;
	return list->startOf(first.get()).day < today;
}

ConferenceInfoProxy::ConferenceInfoProxy(QObject *parent) : LimitProxy(parent) {
	App *app = App::instance();
	if (app && !app->getConferenceInfoList()) app->setConferenceInfoList(ConferenceInfoList::create());
	mList = app ? app->getConferenceInfoList() : ConferenceInfoList::create();
	setSourceModels(new SortFilterList(mList.get(), Qt::AscendingOrder));
	// Queued: the list has ended its change when the rows are judged again or a meeting is announced.
	connect(
	    mList.get(), &ConferenceInfoList::haveCurrentDateChanged, this,
	    [this]() {
		    if (auto inner = innerList()) inner->invalidate();
		    emit haveCurrentDateChanged();
		    loadUntil(QSharedPointer<ConferenceInfoCore>());
	    },
	    Qt::QueuedConnection);
	connect(
	    mList.get(), &ConferenceInfoList::confInfoInserted, this,
	    [this](const QSharedPointer<ConferenceInfoCore> &info) {
		    if (auto inner = innerList()) inner->invalidate();
		    static const QMetaMethod created = QMetaMethod::fromSignal(&ConferenceInfoProxy::conferenceInfoCreated);
		    // A handle nobody receives would be owned by nobody.
		    if (isSignalConnected(created)) emit conferenceInfoCreated(new ConferenceInfoGui(info));
	    },
	    Qt::QueuedConnection);
	connect(
	    mList.get(), &ConferenceInfoList::confInfoUpdated, this,
	    [this](const QSharedPointer<ConferenceInfoCore> &info) {
		    static const QMetaMethod updated = QMetaMethod::fromSignal(&ConferenceInfoProxy::conferenceInfoUpdated);
		    if (isSignalConnected(updated)) emit conferenceInfoUpdated(new ConferenceInfoGui(info));
	    },
	    Qt::QueuedConnection);
	connect(mList.get(), &ConferenceInfoList::accountConnectedChanged, this,
	        &ConferenceInfoProxy::accountConnectedChanged);
}

ConferenceInfoProxy::~ConferenceInfoProxy() {
	// The inner list stops listening to the shared one before the shared one can outlive it.
	if (auto inner = innerList()) inner->setSourceModel(nullptr);
	mList.reset();
}

ConferenceInfoList *ConferenceInfoProxy::list() const {
	auto inner = innerList();
	return inner ? qobject_cast<ConferenceInfoList *>(inner->sourceModel()) : nullptr;
}

bool ConferenceInfoProxy::getHaveCurrentDate() const {
	auto shared = list();
	return shared && shared->getHaveCurrentDate();
}

bool ConferenceInfoProxy::getAccountConnected() const {
	auto shared = list();
	return shared && shared->getAccountConnected();
}

void ConferenceInfoProxy::clear() {
	if (mList) mList->clearData();
}

ConferenceInfoGui *ConferenceInfoProxy::getCurrentDateConfInfo(bool enableCancelledConference) {
	auto shared = list();
	auto info = shared ? shared->getCurrentDateConfInfo(enableCancelledConference) : nullptr;
	return info ? new ConferenceInfoGui(info) : nullptr;
}

int ConferenceInfoProxy::loadUntil(ConferenceInfoGui *confInfo) {
	return loadUntil(confInfo ? confInfo->getSharedCore() : QSharedPointer<ConferenceInfoCore>());
}

int ConferenceInfoProxy::loadUntil(const QSharedPointer<ConferenceInfoCore> &info) {
	auto inner = innerList();
	auto shared = list();
	if (!inner || !shared) return -1;
	int row = -1;
	if (info) {
		shared->get(info.get(), &row);
		// A reload makes new records: the same meeting is the one of the same address.
		if (row < 0) row = shared->indexOfUri(info->getUri());
	} else row = shared->getCurrentDateIndex();
	if (row < 0) return -1;
	const int position = inner->mapFromSource(shared->index(row, 0)).row();
	// No limit counts as one below every row: the page then ends a step after the row.
	if (position >= 0 && position >= mMaxDisplayItems) setMaxDisplayItems(position + mDisplayItemsStep);
	if (position < 0) return -1;
	return mapFromSource(inner->index(position, 0)).row();
}
