#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CarddavList;

// The CardDAV address books for the settings views, by name (code-unit order: "B" before "a").
class CarddavProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
public:
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit CarddavProxy(QObject *parent = nullptr);
	~CarddavProxy() override;

	Q_INVOKABLE void removeAllEntries();
	// Removes the books the proxy shows, from the list and from the SDK.
	Q_INVOKABLE void removeEntriesWithFilter();
	Q_INVOKABLE void updateView();

	CarddavList *getList() const {
		return mList.get();
	}

private:
	QSharedPointer<CarddavList> mList;
	DECLARE_ABSTRACT_OBJECT
};
