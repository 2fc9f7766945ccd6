#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class PhoneNumberList;

// The country picker's list: every dial plan, sorted by country name, filtered on the name or the calling code.
class PhoneNumberProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
public:
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const override;
	};

	explicit PhoneNumberProxy(QObject *parent = nullptr);
	~PhoneNumberProxy() override;

	// The row showing the first plan, in the SDK's order, with exactly this calling code; -1 when none is shown.
	Q_INVOKABLE int findIndexByCountryCallingCode(const QString &countryCallingCode) const;

private:
	QSharedPointer<PhoneNumberList> mList;

	DECLARE_ABSTRACT_OBJECT
};
