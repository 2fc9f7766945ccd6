#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CallHistoryList;

// What a view binds to for the call history: a page of the application's shared list, filtered on the name
// and the address. Every proxy shares the rows; a reload through one reaches all.
class CallHistoryProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
public:
	// The rows of the shared list that match the filter text (literally, in any case), in the list's order.
	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);

	protected:
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit CallHistoryProxy(QObject *parent = nullptr);
	~CallHistoryProxy() override;

	Q_INVOKABLE void removeAllEntries();
	Q_INVOKABLE void removeEntriesWithFilter(QString filter);
	Q_INVOKABLE void reload();

signals:
	void listAboutToBeReset();

private:
	QSharedPointer<CallHistoryList> mHistoryList;
	DECLARE_ABSTRACT_OBJECT
};
