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
	// ContainsText: the name or the address contains the text (literally, in any case). ExactAddress: the
	// remote address is the text itself, as the removal of one party's history matches it; no text, no row.
	enum FilterType { ContainsText = 0, ExactAddress = 1 };
	Q_ENUM(FilterType)

	// The rows of the shared list that match the filter, in the list's order.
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
