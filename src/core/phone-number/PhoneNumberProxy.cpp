/*
 * Shows the shared list of dial plans through two layers: SortFilterList sorts and filters it, and
 * the inherited page limit sits on top.
 */
#include "PhoneNumberProxy.hpp"

#include "PhoneNumber.hpp"
#include "PhoneNumberList.hpp"

DEFINE_ABSTRACT_OBJECT(PhoneNumberProxy)

PhoneNumberProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool PhoneNumberProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	if (filterShowsAll()) return true;
	auto number = getItemAtSource<PhoneNumberList, PhoneNumber>(sourceRow);
	// The text may stand anywhere in either value: "3" accepts the calling codes 33 and 237 alike.
	return number && (containsFilterText(number->getCountry()) || containsFilterText(number->getCountryCallingCode()));
}

bool PhoneNumberProxy::SortFilterList::lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const {
	auto left = getItemAtSource<PhoneNumberList, PhoneNumber>(sourceLeft.row());
	auto right = getItemAtSource<PhoneNumberList, PhoneNumber>(sourceRight.row());
	// A missing item is less than nothing and nothing is less than it, so the comparison holds in
	// both directions.
	if (!left || !right) return false;
	return QString::compare(left->getCountry(), right->getCountry(), Qt::CaseSensitive) < 0;
}

PhoneNumberProxy::PhoneNumberProxy(QObject *parent) : LimitProxy(parent) {
	// The inner list has only a plain pointer to its source; this reference keeps the shared list
	// alive.
	mList = PhoneNumberList::getShared();
	setSourceModels(new SortFilterList(mList.get(), Qt::AscendingOrder));
}

PhoneNumberProxy::~PhoneNumberProxy() = default;

int PhoneNumberProxy::findIndexByCountryCallingCode(const QString &countryCallingCode) const {
	auto inner = qobject_cast<SortFilterProxy *>(sourceModel());
	auto list = inner ? qobject_cast<PhoneNumberList *>(inner->sourceModel()) : nullptr;
	if (!list || countryCallingCode.isEmpty()) return -1;
	const auto numbers = list->getSharedList<PhoneNumber>();
	int row = 0;
	while (row < numbers.size() && !(numbers.at(row) && numbers.at(row)->getCountryCallingCode() == countryCallingCode))
		++row;
	// With no match, row equals the list's size, so index() is invalid and maps to row -1. A plan
	// that the filter hides maps to -1 as well.
	return inner->mapFromSource(list->index(row, 0)).row();
}
