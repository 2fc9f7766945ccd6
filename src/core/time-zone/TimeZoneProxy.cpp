#include "TimeZoneProxy.hpp"

#include "TimeZoneList.hpp"
#include "TimeZoneModel.hpp"

DEFINE_ABSTRACT_OBJECT(TimeZoneProxy)

TimeZoneProxy::SortFilterList::SortFilterList(QAbstractItemModel *list) : SortFilterProxy(list) {
}

TimeZoneProxy::TimeZoneProxy(QObject *parent) : LimitProxy(parent), mList(TimeZoneList::create()) {
	setSourceModels(new SortFilterList(mList.get()));
	connect(mList.get(), &TimeZoneList::modelReset, this, &TimeZoneProxy::defaultIndexChanged);
}

TimeZoneProxy::~TimeZoneProxy() = default;

int TimeZoneProxy::getIndex(TimeZoneModel *model) const {
	const int row = mList->getIndex(model ? model->getTimeZone() : QTimeZone::systemTimeZone());
	auto inner = innerList();
	if (row < 0 || !inner) return -1;
	return mapFromSource(inner->mapFromSource(mList->index(row, 0))).row();
}

int TimeZoneProxy::getIndex() const {
	return getIndex(nullptr);
}
