#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class CallHistoryList;

// What a view binds to for the call history: a page of the application's shared list, filtered on the name
// and the address. Every proxy shares the rows; a reload through one reaches all. The shared list reads the SDK's
// history a page at a time as the rows shown reach its end; a filter has it read the rest, so that it finds rows
// beyond the first page.
class CallHistoryProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	// No row yet, and a page is on its way: the view says it is loading, not that the history is empty.
	Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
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
	void displayMore() override;
	bool isLoading() const;

signals:
	void listAboutToBeReset();
	void loadingChanged();

private:
	// Asks the shared list for what the proxy would show and it has not read.
	void fetchIfShort();
	// One party's calls come from a list of their own: the shared one holds pages of the whole history.
	void followFilter();
	CallHistoryList *list() const {
		return mPartyList ? mPartyList.get() : mHistoryList.get();
	}
	void setList(CallHistoryList *list);

	QSharedPointer<CallHistoryList> mHistoryList;
	QSharedPointer<CallHistoryList> mPartyList;
	QList<QMetaObject::Connection> mListConnections;
	DECLARE_ABSTRACT_OBJECT
};
