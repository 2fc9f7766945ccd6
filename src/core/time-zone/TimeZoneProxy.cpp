/*
 * Shows the rows of a TimeZoneList through two layers: an inner SortFilterList orders them by
 * offset, then country, and the outer LimitProxy presents the result. A new reference date goes to
 * the list first, then the inner layer sorts again, then the signals go out, so listeners read the
 * new places.
 */
#include "TimeZoneProxy.hpp"

#include "TimeZoneList.hpp"
#include "TimeZoneModel.hpp"

DEFINE_ABSTRACT_OBJECT(TimeZoneProxy)

TimeZoneProxy::SortFilterList::SortFilterList(QAbstractItemModel *list) : SortFilterProxy(list) {
	sort(0, Qt::AscendingOrder);
}

bool TimeZoneProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	auto list = qobject_cast<TimeZoneList *>(sourceModel());
	if (!list) return left.row() < right.row();
	// Offsets decide first: a row at -3600 comes before one at 3600, whatever their countries.
	const int a = list->offsetAt(left.row()), b = list->offsetAt(right.row());
	if (a != b) return a < b;
	return QString::compare(list->countryAt(left.row()), list->countryAt(right.row()), Qt::CaseSensitive) < 0;
}

TimeZoneProxy::TimeZoneProxy(QObject *parent) : LimitProxy(parent), mList(TimeZoneList::create()) {
	setSourceModels(new SortFilterList(mList.get()));
	connect(mList.get(), &TimeZoneList::modelReset, this, &TimeZoneProxy::defaultIndexChanged);
}

QDateTime TimeZoneProxy::getReferenceDate() const {
	return mList->getReferenceDate();
}

void TimeZoneProxy::setReferenceDate(const QDateTime &date) {
	if (date == mList->getReferenceDate() && date.isValid() == mList->getReferenceDate().isValid()) return;
	mList->setReferenceDate(date);
	// The offsets moved: the rows are sorted again, and their places are new.
	if (auto inner = innerList()) inner->invalidate();
	emit referenceDateChanged();
	emit defaultIndexChanged();
}

TimeZoneProxy::~TimeZoneProxy() = default;

int TimeZoneProxy::getIndex(TimeZoneModel *model) const {
	const int row = mList->getIndex(model ? model->getTimeZone() : QTimeZone::systemTimeZone());
	auto inner = innerList();
	if (row < 0 || !inner) return -1;
	// The list's row passes through the sorted layer, then the limited one; a row absent there
	// gives an invalid index, whose row is -1.
	return mapFromSource(inner->mapFromSource(mList->index(row, 0))).row();
}

int TimeZoneProxy::getIndex() const {
	return getIndex(nullptr);
}
